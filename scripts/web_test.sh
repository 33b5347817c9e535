#!/usr/bin/env bash
# The web build's tests (run by ./test): every scripted playthrough as WebAssembly under
# node, and the page in headless Chromium as on a phone (tests/web/). Without emscripten,
# or for the browser test without Debian's chromium, they are skipped with a line saying
# so: a plain desktop machine does not need them.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcc >/dev/null; then
  echo "web tests: skipped, emscripten is not installed (apt-get install emscripten python3-fonttools vorbis-tools pngquant chromium runs them)"
  exit 0
fi
scripts/web.sh
work=$PWD/build-web/tests
rm -rf "$work"
mkdir -p "$work"
status=0
# The same runs as the desktop build's playthrough tests (scripts/build.sh writes the list).
node tests/web/playthroughs.js build-web "$work/play" build/e2e/playthroughs.tsv "${JOBS:-4}" || status=1

# A broken data file is an error message that names it, not an abort: exceptions are on.
cp -r build-web/data "$work/broken-data"
printf 'root: [unclosed\n' >"$work/broken-data/Scenes/Stage01.yaml"
if ! report=$(node --no-experimental-fetch tests/web/node_game.js build-web --headless \
                --assets "/host$work/broken-data" --check-data 2>&1) &&
   grep -q "broken-data/Scenes/Stage01.yaml:[0-9]*:[0-9]*: bad YAML" <<<"$report"; then
  echo "web.check_broken_data: passed"
else
  echo "web.check_broken_data: FAILED"
  tail -n 5 <<<"$report"
  status=1
fi

if [[ ! -x ${WL_CHROMIUM:-/usr/bin/chromium} ]]; then
  echo "web browser test: skipped, chromium is not installed (apt-get install chromium runs it)"
  exit "$status"
fi
# The pictures the page must show, drawn by the same build headless at the page's pixel
# size, in the language the page's browser asks for: stage 1 with the key, then home again
# from the save that run left.
play() {  # script, save file
  node --no-experimental-fetch tests/web/node_game.js build-web --headless --seed 1 --lang ja --size 1080x1920 \
    --play "/host$PWD/tests/web/$1" --prefs "/host$2" --screenshot-dir "/host$work/reference"
}
play stage01_key.yaml "$work/reference.prefs.txt" && play home_again.yaml "$work/reference.prefs.txt" || status=1
node tests/web/browser_test.js build-web "$work/browser" "$work/reference" || status=1
exit "$status"
