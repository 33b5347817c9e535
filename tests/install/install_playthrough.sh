#!/usr/bin/env bash
# Installs the game into a temporary prefix, checks what an installed app has to have, puts
# the source and build trees out of reach and plays stage 1 with the installed program.
# Usage: install_playthrough.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake_command=$1
build_dir=$(realpath "$2")
source_dir=$(realpath "$3")

work=$(mktemp -d "${TMPDIR:-/tmp}/wl-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake_command" --install "$build_dir" --prefix "$prefix" >"$work/install.log"

for file in bin/whiskerlock share/whiskerlock/Scenes/build_list.yaml share/whiskerlock/Sound/SE/se_tap.wav \
            share/applications/whiskerlock.desktop share/metainfo/whiskerlock.metainfo.xml \
            share/man/man6/whiskerlock.6 share/icons/hicolor/scalable/apps/whiskerlock.svg \
            share/icons/hicolor/48x48/apps/whiskerlock.png share/icons/hicolor/256x256/apps/whiskerlock.png; do
  if [[ ! -f $prefix/$file ]]; then
    echo "install: $file is missing from the installed tree" >&2
    exit 1
  fi
done
if find "$prefix/share/whiskerlock" -name '*.svg' -o -name '*.sfx.yaml' | grep -q .; then
  echo "install: build inputs were installed with the data" >&2
  exit 1
fi

# A copy of the program with no data beside it must say so, not run on the build tree.
mkdir "$work/stray"
cp "$prefix/bin/whiskerlock" "$work/stray/"
if "$work/stray/whiskerlock" --headless --frames 1 2>"$work/stray.log"; then
  echo "install: a stray copy of the program ran without data" >&2
  exit 1
fi
grep -q -- "--assets DIR" "$work/stray.log"

script=$work/stage01_playthrough.yaml
cp "$source_dir/tests/e2e/stage01_playthrough.yaml" "$script"
# The parts it includes, beside it as in the source tree.
cp -r "$source_dir/tests/e2e/parts" "$work/"
play=("$prefix/bin/whiskerlock" --headless --seed 1 --lang en --play "$script" --prefs "$work/prefs.txt")

# Empty file systems over both trees, in a mount namespace of this run only (the build
# tree first: it may lie inside the source tree).
hide="mount -t tmpfs none '$build_dir' && mount -t tmpfs none '$source_dir'"
if unshare -r -m sh -c "$hide" 2>/dev/null; then
  echo "install: playing stage 1 with the installed program, source and build trees hidden"
  SDL_AUDIODRIVER=dummy unshare -r -m sh -c "$hide && exec \"\$@\"" sh "${play[@]}"
else
  echo "install: no mount namespace here; playing with the trees in place (the installed program never looks there)"
  SDL_AUDIODRIVER=dummy "${play[@]}"
fi
