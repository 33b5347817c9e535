#!/usr/bin/env bash
# The game in a phone's browser. `scripts/web.sh` builds it into build-web/ (index.html,
# index.js, index.wasm, index.data) and prints the download's size as served;
# `scripts/web.sh serve [PORT]` then serves it on http://127.0.0.1:PORT/ (default 8000).
#
# Needs Debian's emscripten, python3-fonttools, vorbis-tools, pngquant and fonts-noto-cjk
# (not installed by scripts/setup.sh, which stays lean for the desktop build). The
# libraries come from Debian's sources, built once into the user's cache folder
# (scripts/web_deps.sh).
# The pictures and sounds are the desktop build's (build/generated): the asset tools are
# not built for the web. $JOBS build jobs (default 4).
#
# Quirks of Debian's emscripten (3.1.6) met on the way, each handled where it bites:
# - its JavaScript tools need Debian's node modules (acorn): NODE_PATH=/usr/share/nodejs;
# - it has no HTML minifier: -sMINIFY_HTML=0 (cmake/web.cmake);
# - SDL's own web code calls JavaScript functions (autoResumeAudioContext, dynCall) that emcc
#   only links when named: web/sdl_library_functions.json;
# - its emcc adds SDL 1 headers and functions of its own: -sUSE_SDL=0;
# - its loader fetches the .wasm with node's fetch, which cannot read files: node runs get
#   --no-experimental-fetch (tests/web/);
# - a page cannot dlopen: SDL is built without it, and the desktop's ALSA hook is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
export JOBS=${JOBS:-4}

missing=()
command -v emcc >/dev/null || missing+=(emscripten)
/usr/bin/python3 -c "import fontTools" 2>/dev/null || missing+=(python3-fonttools)
[[ -f /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc ]] || missing+=(fonts-noto-cjk)
command -v oggenc >/dev/null || missing+=(vorbis-tools)
command -v pngquant >/dev/null || missing+=(pngquant)
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "web: missing Debian packages; install them with:" >&2
  echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

# emcc's JavaScript tools need Debian's node modules (acorn).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
WL_WEB_PREFIX=$(scripts/web_deps.sh | tail -n 1)
export WL_WEB_PREFIX
scripts/setup.sh
scripts/build.sh assets
[[ -f build-web/CMakeCache.txt ]] || cmake --preset web
cmake --build build-web --parallel "$JOBS"

node -e '
  const sizes = require("./web/serve.js").servedSizes("build-web");
  let raw = 0, served = 0;
  for (const [name, size] of Object.entries(sizes)) {
    raw += size.raw; served += size.served;
    console.log(`web: ${name.padEnd(10)} ${(size.raw / 1e6).toFixed(2).padStart(6)} MB, served ${(size.served / 1e6).toFixed(2)} MB`);
  }
  console.log(`web: the download is ${(served / 1e6).toFixed(2)} MB as served (${(raw / 1e6).toFixed(2)} MB uncompressed)`);'

if [[ ${1:-} == serve ]]; then
  exec node web/serve.js build-web "${2:-8000}"
fi
