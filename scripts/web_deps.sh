#!/usr/bin/env bash
# Builds the libraries the game calls as WebAssembly, once, from Debian's own sources, into
# a prefix in the user's cache folder (outside the tree): $WL_WEB_PREFIX, by default
# ${XDG_CACHE_HOME:-~/.cache}/whiskerlock-web/prefix. Prints the prefix on its last line.
#
# Debian's emscripten (3.1.6) has no network ports, so every library comes from here.
# Quirks of that toolchain handled below:
# - apt-get source needs deb-src lines. They live in a private apt setup in the cache
#   folder (its own sources file and lists), so the system's apt setup is never touched.
#   libunibreak's bookworm source is gone from the archive; its trixie source is used.
# - emcc adds its own SDL 1 headers and JavaScript SDL functions; the game links the SDL2
#   built here with -sUSE_SDL=0 (see cmake/web.cmake).
# - C++ libraries are built with -fexceptions: yaml-cpp reports bad files by throwing.
# - emcc's JavaScript tools need Debian's node modules (acorn) on NODE_PATH; without them
#   every link fails, and with it every CMake header check.
set -euo pipefail
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

cache=${XDG_CACHE_HOME:-$HOME/.cache}/whiskerlock-web
prefix=${WL_WEB_PREFIX:-$cache/prefix}
jobs=${JOBS:-4}
sources=$cache/src
stamp=$prefix/.built-v1

if [[ -f $stamp ]]; then
  echo "$prefix"
  exit 0
fi
for tool in emcmake emconfigure emmake apt-get; do
  command -v "$tool" >/dev/null || { echo "web: $tool is missing (Debian: emscripten, apt)" >&2; exit 1; }
done

# The private apt setup: only deb-src lines, signed by Debian's keyring.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$sources"
cat >"$apt_dir/sources.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.sources" -o "Dir::Etc::SourceParts=$apt_dir/none"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
mkdir -p "$apt_dir/cache/archives/partial"

# Source package=the version to build (the start of Debian's version), the glob of its
# upstream tarball.
packages=(
  "zlib=1.2.13 zlib_*.orig.tar.*"
  "libspng=0.7.3 libspng_*.orig.tar.*"
  "freetype=2.12.1 freetype_*dfsg.orig.tar.*"
  "libsdl2=2.26.5 libsdl2_*.orig.tar.*"
  "libsdl2-image=2.6.3 libsdl2-image_*.orig.tar.*"
  "libsdl2-ttf=2.20.1 libsdl2-ttf_*.orig.tar.*"
  "libsdl2-mixer=2.6.2 libsdl2-mixer_*.orig.tar.*"
  "yaml-cpp=0.7.0 yaml-cpp_*.orig.tar.*"
  "pugixml=1.13 pugixml_*.orig.tar.*"
  "libunibreak=6.1 libunibreak_*.orig.tar.*"
  "qoi=0+git20220615 qoi_*.orig.tar.*"
)

fetch() {  # package=version glob -> the unpacked folder
  local spec=$1 glob=$2 name=${1%%=*} version=${1#*=}
  local dir=$sources/$name
  if [[ ! -d $dir ]]; then
    (cd "$sources" && compgen -G "$glob" >/dev/null) || {
      # Only the upstream tarball is used; a missing Debian packaging file is no failure.
      local full="" candidate
      for candidate in $(apt-cache "${apt_options[@]}" showsrc "$name" | awk '/^Version:/ {print $2}'); do
        [[ ${candidate#*:} == "$version"* ]] && { full=$candidate; break; }
      done
      (cd "$sources" && apt-get "${apt_options[@]}" source --download-only "$name=${full:-$version}" >&2) || true
    }
    local tarball
    tarball=$(cd "$sources" && compgen -G "$glob" | grep -v '\.asc$' | head -1) ||
      { echo "web: no source of $name could be fetched" >&2; exit 1; }
    mkdir -p "$dir"
    tar -xf "$sources/$tarball" -C "$dir" --strip-components=1
  fi
  echo "$dir"
}

apt-get "${apt_options[@]}" update >&2

cmake_build() {  # source folder, then CMake options
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build-web" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" "$@" >&2
  cmake --build "$dir/build-web" --parallel "$jobs" >&2
  cmake --install "$dir/build-web" >&2
}

declare -A dirs
for entry in "${packages[@]}"; do
  read -r spec glob <<<"$entry"
  dirs[${spec%%=*}]=$(fetch "$spec" "$glob")
done

mkdir -p "$prefix/include" "$prefix/lib"
configure_build() {  # source folder, then configure options
  local dir=$1
  shift
  (cd "$dir" && emconfigure ./configure --prefix="$prefix" "$@" >&2 && emmake make -j"$jobs" install >&2)
}

# zlib's CMake file insists on a shared library, which emscripten cannot make.
CFLAGS=-O2 configure_build "${dirs[zlib]}" --static
# A library of a few C files, compiled as they are: folder, library name, pkg-config name,
# sources, headers.
c_library() {
  local dir=$1 name=$2 package=$3 sources=$4 headers=$5 objects=() file
  for file in $sources; do
    emcc -O2 -I"$prefix/include" -c "$dir/$file.c" -o "$dir/$file.o"
    objects+=("$dir/$file.o")
  done
  emar rcs "$prefix/lib/lib$name.a" "${objects[@]}"
  for file in $headers; do cp "$dir/$file.h" "$prefix/include/"; done
  mkdir -p "$prefix/lib/pkgconfig"
  printf 'Name: %s\nDescription: %s\nVersion: 0\nCflags: -I%s\nLibs: -L%s -l%s %s\n' \
    "$package" "$package" "$prefix/include" "$prefix/lib" "$name" "${6:-}" >"$prefix/lib/pkgconfig/$package.pc"
}

# libspng's CMake file refers to its shared library even when that is switched off.
c_library "${dirs[libspng]}/spng" spng spng spng spng -lz
cmake_build "${dirs[freetype]}" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
# A page cannot load libraries at run time: SDL's dlopen (for the GL library) would abort.
cmake_build "${dirs[libsdl2]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_LOADSO=OFF
# QOI is our own image codec's (it holds qoi.h's implementation), so SDL_image leaves it out.
cmake_build "${dirs[libsdl2-image]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF
cmake_build "${dirs[libsdl2-ttf]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# Music and effects are Ogg Vorbis in the web build (cmake/web_data.cmake), decoded by the
# stb_vorbis inside SDL_mixer.
cmake_build "${dirs[libsdl2-mixer]}" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF
cmake_build "${dirs[yaml-cpp]}" -DYAML_CPP_BUILD_TESTS=OFF -DYAML_CPP_BUILD_TOOLS=OFF -DYAML_CPP_BUILD_CONTRIB=OFF
cmake_build "${dirs[pugixml]}"

# libunibreak's tarball has no configure script; its library is these few C files.
c_library "${dirs[libunibreak]}/src" unibreak libunibreak \
  "unibreakbase unibreakdef linebreak linebreakdata linebreakdef eastasianwidthdef emojidef graphemebreak wordbreak" \
  "unibreakbase unibreakdef linebreak linebreakdef eastasianwidthdef graphemebreak wordbreak"
cp "${dirs[qoi]}/qoi.h" "$prefix/include/"

touch "$stamp"
echo "$prefix"
