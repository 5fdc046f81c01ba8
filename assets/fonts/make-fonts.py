#!/usr/bin/env python3
"""Rebuilds the bundled font files from the Fontsource npm packages.

Fontsource ships one woff2 per unicode subset, and Qt uses only one file per
family, style and weight, so the Bengali and Latin subsets of each weight are
merged into one file here. The results are plain TrueType: registering a woff2
means decompressing it at every start (about 100 ms for all of them), while
the resource compiler's zlib packing of a .ttf unpacks in a few milliseconds. The icon font also gets three extra code points
(jump, previous, next) that the screens use.

Usage: make-fonts.py PACKAGES_DIR
  PACKAGES_DIR holds the unpacked packages, e.g. after
  `npm pack @fontsource/noto-sans-bengali` and `tar xzf` into
  PACKAGES_DIR/noto-sans-bengali/package/...
Needs python3-fonttools and python3-brotli.
"""
import os
import sys
import tempfile

from fontTools.merge import Merger, Options
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))

# our name -> (package, file prefix, weights, output stem)
FAMILIES = {
    "NotoSans": ("noto-sans-bengali", "noto-sans-bengali", (400, 700), "NotoSansBengali"),
    "Atma": ("atma", "atma", (400, 700), "Atma"),
    "Bornomala": ("baloo-da-2", "baloo-da-2", (400, 700), "BalooDa2"),
    "Galada": ("galada", "galada", (400,), "Galada"),
    "HindSiliguri": ("hind-siliguri", "hind-siliguri", (400, 700), "HindSiliguri"),
}
WEIGHT_NAMES = {400: "Regular", 700: "Bold"}

# Extra icon code points -> the ligature name of the glyph they show.
ICON_ALIASES = {
    0xEE2E: "shortcut",           # jump to a post by its number
    0xE04D: "arrow_back_ios",     # previous post
    0xE055: "arrow_forward_ios",  # next post
}


def merge_subsets(sources, target):
    with tempfile.TemporaryDirectory() as tmp:
        plain = []
        for i, src in enumerate(sources):
            font = TTFont(src)
            font.flavor = None
            if "STAT" in font:
                del font["STAT"]
            path = os.path.join(tmp, f"{i}.ttf")
            font.save(path)
            plain.append(path)
        merged = Merger(options=Options(drop_tables=["STAT"])).merge(plain)
    merged.flavor = None
    merged.save(target)


def ligature_glyphs(font):
    cmap = {g: c for c, g in font.getBestCmap().items()}
    names = {}
    for lookup in font["GSUB"].table.LookupList.Lookup:
        for sub in lookup.SubTable:
            for first, ligs in getattr(sub, "ligatures", {}).items():
                for lig in ligs:
                    text = "".join(chr(cmap[g]) for g in [first] + list(lig.Component) if g in cmap)
                    names[text] = lig.LigGlyph
    return names


def make_icons(packages):
    src = os.path.join(packages, "material-icons", "package", "files", "material-icons-latin-400-normal.woff2")
    font = TTFont(src)
    font.flavor = None
    glyphs = ligature_glyphs(font)
    for table in font["cmap"].tables:
        if table.isUnicode():
            for code, name in ICON_ALIASES.items():
                table.cmap[code] = glyphs[name]
    os.makedirs(os.path.join(HERE, "MaterialIcons"), exist_ok=True)
    font.save(os.path.join(HERE, "MaterialIcons", "MaterialIcons-Regular.ttf"))


def main():
    packages = sys.argv[1]
    for name, (package, prefix, weights, stem) in FAMILIES.items():
        files = os.path.join(packages, package, "package", "files")
        os.makedirs(os.path.join(HERE, name), exist_ok=True)
        for weight in weights:
            sources = [os.path.join(files, f"{prefix}-{subset}-{weight}-normal.woff2") for subset in ("bengali", "latin")]
            merge_subsets(sources, os.path.join(HERE, name, f"{stem}-{WEIGHT_NAMES[weight]}.ttf"))
    make_icons(packages)


if __name__ == "__main__":
    main()
