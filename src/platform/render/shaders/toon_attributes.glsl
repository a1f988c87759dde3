// What a toon mesh brings to its vertex shader: the shape's position, normal and outline normal, then
// per instance its model matrix, colours (base, dim, outline, shading parameters) and skin pattern.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aOutline;
layout(location = 4) in vec4 aM0;
layout(location = 5) in vec4 aM1;
layout(location = 6) in vec4 aM2;
layout(location = 7) in vec4 aM3;
layout(location = 8) in vec4 aBase;
layout(location = 9) in vec4 aDim;
layout(location = 10) in vec4 aLine;
layout(location = 11) in vec4 aParams;
layout(location = 12) in vec4 aPattern;
layout(location = 13) in vec4 aPatternParams;
uniform mat4 uViewProj;
