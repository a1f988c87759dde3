# Shared by tools/play and tools/test: install missing packages, configure, build.
# Source it; it defines swirl_setup PRESET.
set -euo pipefail
SWIRL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

swirl_install_deps() {
    local list="${1:-$SWIRL_ROOT/tools/deps.txt}"
    local missing=()
    while read -r pkg; do
        [[ -z "$pkg" || "$pkg" == \#* ]] && continue
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done <"$list"
    if ((${#missing[@]})); then
        echo "Installing missing packages: ${missing[*]}" >&2
        local sudo=""
        [[ $(id -u) -ne 0 ]] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    fi
}

# swirl_build PRESET [CONFIGURE-ARGS...] [-- BUILD-ARGS...]
# Configures when the build folder is new or configure arguments are given (SWIRL_CMAKE_ARGS, split on
# spaces, adds to them), then builds; BUILD-ARGS go to cmake --build (e.g. --target swirl).
swirl_build() {
    local preset="$1"
    shift
    local configure=() build=()
    while (($#)); do
        if [[ "$1" == "--" ]]; then
            shift
            build=("$@")
            break
        fi
        configure+=("$1")
        shift
    done
    local extra
    read -r -a extra <<< "${SWIRL_CMAKE_ARGS:-}"
    configure+=("${extra[@]}")
    cd "$SWIRL_ROOT"
    if [[ ! -f "build/$preset/CMakeCache.txt" ]] || ((${#configure[@]})); then
        cmake --preset "$preset" "${configure[@]}" >&2
    fi
    cmake --build --preset "$preset" -j "$(nproc)" "${build[@]}" >&2
}
