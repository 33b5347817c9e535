#!/usr/bin/env python3
"""Writes one small font per face for the web build: the faces of Noto Sans CJK cut down to
the characters the game's texts use (fontTools' subsetter, as pyftsubset runs it).

font_subset.py COLLECTION ASSETS_DIR OUT_DIR

Each face gets printable ASCII, every character of the data shared by all languages
(scenes, prefabs, settings) and those of its languages' folders (assets/Language/<folder>).
"""
import pathlib
import sys

from fontTools import subset, ttLib

# Output file, the family inside the collection, the language folders drawn with it
# (the game draws English with the Japanese face).
FACES = [
    ("NotoSansCJKjp-Regular.otf", "Noto Sans CJK JP", ["ja", "en"]),
    ("NotoSansCJKsc-Regular.otf", "Noto Sans CJK SC", ["ch_kan"]),
    ("NotoSansCJKtc-Regular.otf", "Noto Sans CJK TC", ["ch_han"]),
    ("NotoSansCJKkr-Regular.otf", "Noto Sans CJK KR", ["ko"]),
]
SHARED = ["Scenes", "Prefabs", "Settings", "Anim"]
TEXT_SUFFIXES = {".yaml", ".xml", ".txt"}


def characters(folders):
    found = set(chr(c) for c in range(0x20, 0x7F))
    for folder in folders:
        for path in sorted(folder.rglob("*")):
            if path.suffix in TEXT_SUFFIXES and path.is_file():
                found.update(path.read_text(encoding="utf-8"))
    return "".join(sorted(c for c in found if c.isprintable() or c == "\u3000"))


def face_number(collection_path, family):
    collection = ttLib.TTCollection(collection_path, lazy=True)
    for number, font in enumerate(collection.fonts):
        if font["name"].getDebugName(1) == family:
            return number
    sys.exit(f"font_subset: {collection_path} holds no face of {family}")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    collection, assets, out = (pathlib.Path(a) for a in sys.argv[1:])
    out.mkdir(parents=True, exist_ok=True)
    shared = [assets / name for name in SHARED]
    for file_name, family, languages in FACES:
        text = characters(shared + [assets / "Language" / language for language in languages])
        options = subset.Options()
        options.font_number = face_number(collection, family)
        options.layout_features = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        font = subset.load_font(str(collection), options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(font)
        subset.save_font(font, str(out / file_name), options)


if __name__ == "__main__":
    main()
