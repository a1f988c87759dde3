#pragma once

#include <cstdint>
#include <vector>

namespace swirl
{

// Turns anti-aliased glyph coverage into a signed distance field, so one rasterisation serves every
// font size and a label's outline is a second threshold in the shader rather than a second glyph.
// The coverage of edge pixels places the edge inside the pixel (a pixel half covered lies on it);
// an exact squared-distance transform (two 1D passes) then spreads the distances. This costs a small
// fraction of FreeType's own distance-field renderers, which are far too slow for start-up.
class DistanceField
{
public:
    /// Writes a (width + 2 pad) x (height + 2 pad) field into `out` (row stride `outStride`): 128 on
    /// the edge, rising to 255 at `spread` pixels inside and falling to 0 at `spread` pixels outside.
    void Generate(const std::uint8_t* coverage, int width, int height, int pitch, int pad, float spread,
                  std::uint8_t* out, int outStride);

private:
    void Transform(std::vector<float>& grid, int width, int height);
    void Transform1D(int length);

    std::vector<float> outside, inside; // squared distances to the shape, from out of it and from in it
    std::vector<float> line, result, breaks;
    std::vector<int> hull;
};

} // namespace swirl
