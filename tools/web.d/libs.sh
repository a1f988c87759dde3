# Builds the C libraries the web version links (SDL2, FreeType, Bullet, SQLite) from Debian's source
# packages with emscripten, once: the result is cached under a folder named by a stamp of the package
# versions, the compiler and this file, so a rebuild happens only when one of them changes.
# Source it; it defines swirl_web_libs, which sets SWIRL_WEB_PREFIX to the folder of the libraries
# (include/, lib/).

SWIRL_WEB_PACKAGES=(libsdl2 freetype bullet sqlite3)

# apt-get/apt-cache options for a private list of Debian source packages; the system's own apt
# configuration is left alone.
swirl_web_apt_options() {
    local dir="$1"
    echo "-o Dir::Etc::sourcelist=$dir/sources.list -o Dir::Etc::sourceparts=/nonexistent" \
        "-o Dir::State::Lists=$dir/lists -o Dir::Cache=$dir/cache"
}

# Writes a deb-src line for each deb line of the system's sources (same URI, suite and keyring).
swirl_web_sources_list() {
    local out="$1"
    : >"$out"
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
        [[ -f "$file" ]] || continue
        case "$file" in
        *.sources)
            awk -v out="$out" '
                function flush() {
                    if (types ~ /deb/ && uris ~ /debian/ && comps ~ /main/) {
                        n = split(suites, s, " ")
                        for (i = 1; i <= n; i++)
                            printf "deb-src [signed-by=%s] %s %s main\n", key, uris, s[i] >> out
                    }
                    types = uris = suites = comps = key = ""
                }
                /^[ \t]*$/ { flush(); next }
                /^Types:/ { types = $2 }
                /^URIs:/ { uris = $2 }
                /^Suites:/ { $1 = ""; sub(/^ /, ""); suites = $0 }
                /^Components:/ { comps = $0 }
                /^Signed-By:/ { key = $2 }
                END { flush() }' "$file"
            ;;
        *)
            grep -E '^deb[[:space:]].*debian.*[[:space:]]main' "$file" | sed 's/^deb /deb-src /' >>"$out" || true
            ;;
        esac
    done
    [[ -s "$out" ]] || { echo "tools/web: no Debian source found in the system's apt sources" >&2; return 1; }
}

swirl_web_jobs() { echo "${SWIRL_JOBS:-$(nproc)}"; }

# Compiles every file given on standard input to an object in OBJDIR, in parallel, then archives them.
swirl_web_compile_archive() {
    local lib="$1" objdir="$2"
    shift 2
    mkdir -p "$objdir" "$(dirname "$lib")"
    # Objects are named after the path so files with equal names in two folders don't collide.
    xargs -P "$(swirl_web_jobs)" -I{} sh -c 'o="$0/$(echo "{}" | tr / _).o"; '"$*"' -c "{}" -o "$o" || exit 255' "$objdir"
    rm -f "$lib"
    emar rcs "$lib" "$objdir"/*.o
}

swirl_web_build_sdl2() {
    local src="$1" prefix="$2"
    (
        cd "$src"
        # The emscripten configuration header SDL ships needs no configure run; only the parts it
        # switches on are compiled (threads: the generic stand-ins, as a build without threads has).
        {
            ls src/*.c src/atomic/*.c src/cpuinfo/*.c src/events/*.c src/file/*.c src/stdlib/*.c \
                src/libm/*.c src/timer/*.c src/timer/unix/*.c src/thread/*.c src/thread/generic/*.c \
                src/video/*.c src/video/emscripten/*.c src/video/yuv2rgb/*.c \
                src/joystick/*.c src/joystick/emscripten/*.c src/joystick/virtual/*.c \
                src/haptic/*.c src/haptic/dummy/*.c src/sensor/*.c src/sensor/dummy/*.c \
                src/power/*.c src/power/emscripten/*.c src/filesystem/emscripten/*.c \
                src/loadso/dlopen/*.c src/locale/*.c src/locale/emscripten/*.c \
                src/misc/*.c src/misc/emscripten/*.c src/render/*.c src/render/software/*.c \
                src/audio/*.c src/audio/dummy/*.c src/audio/emscripten/*.c src/audio/disk/*.c
        } | swirl_web_compile_archive "$prefix/lib/libSDL2.a" "$prefix/obj/sdl2" \
            emcc -O2 -Iinclude -Wno-everything
        mkdir -p "$prefix/include/SDL2"
        cp include/*.h "$prefix/include/SDL2/"
    )
}

swirl_web_build_freetype() {
    local src="$1" prefix="$2"
    (
        cd "$src"
        emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
            -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
            -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS=OFF >/dev/null
        cmake --build build-web -j "$(swirl_web_jobs)" >/dev/null
        cmake --install build-web >/dev/null
    )
}

swirl_web_build_bullet() {
    local src="$1" prefix="$2"
    (
        cd "$src/src"
        # The rigid-body core only: no soft bodies, multi-bodies, vehicles or the LCP solvers.
        ls LinearMath/*.cpp BulletCollision/*/*.cpp BulletDynamics/Dynamics/*.cpp \
            BulletDynamics/ConstraintSolver/*.cpp BulletDynamics/Character/*.cpp |
            swirl_web_compile_archive "$prefix/lib/libBullet.a" "$prefix/obj/bullet" \
                em++ -O2 -I. -Wno-everything
        mkdir -p "$prefix/include/bullet"
        find . -name '*.h' -path './Bullet[CD]*' -o -name '*.h' -path './LinearMath*' -o -name 'bt*Common.h' |
            tar -cf - -T - | tar -xf - -C "$prefix/include/bullet"
    )
}

swirl_web_build_sqlite() {
    local src="$1" prefix="$2"
    (
        cd "$src"
        # The amalgamation is generated by the host's compiler and tclsh, then compiled for the web.
        mkdir -p build-host && cd build-host
        ../configure --disable-tcl --disable-readline >/dev/null
        make -j "$(swirl_web_jobs)" sqlite3.c >/dev/null
        emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DQS=0 -Wno-everything \
            -c sqlite3.c -o sqlite3.o
        mkdir -p "$prefix/lib" "$prefix/include"
        emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
        cp sqlite3.h sqlite3ext.h "$prefix/include/"
    )
}

# Sets SWIRL_WEB_PREFIX to the cached libraries, building them first when the stamp has changed.
swirl_web_libs() {
    local cache="${SWIRL_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/swirl-web}"
    mkdir -p "$cache/apt/lists/partial" "$cache/apt/cache/archives/partial"
    swirl_web_sources_list "$cache/apt/sources.list"
    local opts
    opts="$(swirl_web_apt_options "$cache/apt")"
    # Offline, the lists fetched last time still name the versions.
    # shellcheck disable=SC2086
    apt-get $opts update -qq >&2 || compgen -G "$cache/apt/lists/*Sources" >/dev/null
    local versions=() pkg
    for pkg in "${SWIRL_WEB_PACKAGES[@]}"; do
        # The source version that matches the installed native library, else the newest.
        # shellcheck disable=SC2086
        versions+=("$pkg=$(apt-cache $opts showsrc "$pkg" | awk '/^Version:/ { print $2; exit }')")
    done
    local stamp
    stamp="$({
        printf '%s\n' "${versions[@]}"
        emcc --version | head -1
        cat "${BASH_SOURCE[0]}"
    } | sha256sum | cut -c1-16)"
    local prefix="$cache/$stamp"
    SWIRL_WEB_PREFIX="$prefix"
    [[ -f "$prefix/done" ]] && return
    echo "tools/web: building the web libraries (${versions[*]}) into $prefix" >&2
    local work="$cache/work-$stamp"
    rm -rf "$work" "$prefix"
    mkdir -p "$work" "$prefix"
    (
        cd "$work"
        # shellcheck disable=SC2086
        apt-get $opts source --download-only -qq "${versions[@]}" >&2 2>/dev/null ||
            apt-get $opts source --download-only -qq "${versions[@]}" >&2
        local tarball
        for tarball in libsdl2_*.orig.tar.* freetype_*dfsg.orig.tar.* bullet_*.orig.tar.* sqlite3_*[0-9].orig.tar.*; do
            tar xf "$tarball"
        done
    )
    local t0=$SECONDS
    # The four builds share the cores; a failed one stops everything (the stamp is not written).
    swirl_web_build_sdl2 "$(echo "$work"/SDL2-*)" "$prefix" >&2 &
    local sdl=$!
    swirl_web_build_freetype "$(echo "$work"/freetype-*)" "$prefix" >&2 &
    local ft=$!
    swirl_web_build_sqlite "$(echo "$work"/sqlite3-*)" "$prefix" >&2 &
    local sq=$!
    swirl_web_build_bullet "$(echo "$work"/bullet3-*)" "$prefix" >&2
    wait "$sdl"
    wait "$ft"
    wait "$sq"
    rm -rf "$prefix/obj" "$work"
    touch "$prefix/done"
    echo "tools/web: web libraries built in $((SECONDS - t0)) s" >&2
}
