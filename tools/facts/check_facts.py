#!/usr/bin/env python3
"""Checks resources/facts.txt: its shape, its characters and how each loaded
fact lays out in chalk on the board.

Usage: check_facts.py [path] [--show]   (path: the repository's facts text)
--show prints every loaded fact broken into its board lines."""
import os
import re
import sys

# First strip column of each glyph "!" to "~", then the strip's right end.
COLUMNS = [
    0, 5, 11, 25, 35, 55, 65, 68, 75, 83, 94, 105, 108, 119, 122, 135, 148, 152, 164, 176,
    189, 202, 217, 226, 239, 252, 255, 258, 269, 279, 290, 297, 317, 329, 339, 356, 369, 382,
    396, 410, 423, 428, 439, 454, 466, 487, 502, 516, 532, 553, 569, 582, 596, 611, 628, 644,
    655, 666, 680, 687, 701, 709, 717, 730, 736, 746, 756, 766, 776, 785, 797, 807, 817, 821,
    829, 839, 843, 857, 866, 876, 884, 896, 903, 915, 926, 936, 945, 958, 968, 979, 990, 998,
    1002, 1010, 1020,
]
BOX_WIDTH = 368      # right limit, measured from the box's left edge
SURFACE_RIGHT = 366  # glyphs must end here at the latest (picture column 418)
LONGEST_WORD = 216
LOADED = 200
TOTAL = 286
ALLOWED = set(" !\"%'(),-./:;=?") | set(chr(c) for c in range(ord("0"), ord("9") + 1)) \
    | set(chr(c) for c in range(ord("A"), ord("Z") + 1)) \
    | set(chr(c) for c in range(ord("a"), ord("z") + 1))


def width(ch):
    k = ord(ch) - 33
    return COLUMNS[k + 1] - COLUMNS[k]


def measure(word):
    return sum(width(c) + 3 for c in word)


def layout(text):
    """Returns (lines, max glyph right end, ticks, board lines as text)."""
    pen, line, right_end, ticks = 0, 1, 0, 0
    rows = [""]
    i = 0
    while i < len(text):
        if text[i] == " ":
            pen += 6
            i += 1
            if i == len(text):
                ticks += 1  # the tick that skips trailing blanks
            continue
        j = i
        while j < len(text) and text[j] != " ":
            j += 1
        word = text[i:j]
        if pen + measure(word) > BOX_WIDTH:
            pen, line = 0, line + 1
            rows.append("")
        elif rows[-1]:
            rows[-1] += " "
        for c in word:
            right_end = max(right_end, pen + width(c))
            pen += width(c) + 3
            ticks += 1
        rows[-1] += word
        i = j
    return line, right_end, ticks, rows


# Pairs that share many words but state different facts; looked at and kept.
DISTINCT = [
    ("Jupiter is the largest planet", "Neptune is the farthest planet"),
    ("Sirius is the brightest star", "Venus is the brightest planet"),
    ("The first SMS text message", "The first message on the ARPANET"),
]


def judged_distinct(a, b):
    return any((a.startswith(x) and b.startswith(y)) or (a.startswith(y) and b.startswith(x))
               for x, y in DISTINCT)


def words_of(text):
    return set(re.findall(r"[a-z0-9]+", text.lower())) - {
        "the", "a", "an", "of", "is", "in", "and", "to", "its", "it", "are", "by", "on",
        "as", "that", "from", "at", "for", "with", "or", "be", "can", "than", "about"}


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    show = "--show" in sys.argv
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    path = args[0] if args else os.path.join(root, "resources", "facts.txt")
    data = open(path, "rb").read()
    errors = []

    def err(msg):
        errors.append(msg)

    end = data.find(b"%end%\r\n")
    if end < 0:
        print(f"{path}: no %end% line")
        return 1
    body, tail = data[:end], data[end + 7:]
    if not tail or any(b != 0 for b in tail):
        err("after %end% CR LF there must be one or more NUL bytes and nothing else")
    if len(data) % 16:
        err(f"file length {len(data)} is not a multiple of 16")
    if not body.endswith(b"\r\n"):
        err("the text before %end% must end with CR LF")
    raw_lines = body[:-2].split(b"\r\n") if body.endswith(b"\r\n") else body.split(b"\r\n")
    if len(raw_lines) != TOTAL:
        err(f"{len(raw_lines)} facts, expected {TOTAL}")

    seen = {}
    percent_lines = []
    word_sets = []
    longest = (0, "")
    for n, raw in enumerate(raw_lines, 1):
        bad = sorted(set(chr(b) for b in raw if chr(b) not in ALLOWED))
        if bad:
            err(f"line {n}: characters not allowed: {bad!r}")
            continue
        text = raw.decode("ascii")
        if "%" in text:
            percent_lines.append(n)
        if text.startswith("%"):
            err(f"line {n}: starts with %")
        if text != text.strip() or "  " in text:
            err(f"line {n}: leading, trailing or doubled blanks")
        if not text[:1].isupper() and not text[:1].isdigit():
            err(f"line {n}: does not start with a capital or a digit")
        if text[-1:] not in ".!?":
            err(f"line {n}: does not end a sentence")
        lo, hi = (41, 110) if n <= LOADED else (33, 180)
        if not lo <= len(raw) <= hi:
            err(f"line {n}: {len(raw)} bytes, expected {lo} to {hi}")
        key = re.sub(r"[^a-z0-9]", "", text.lower())
        if key in seen:
            err(f"line {n}: duplicate of line {seen[key]}")
        seen[key] = n
        ws = words_of(text)
        for m, other, other_text in word_sets:
            common = len(ws & other)
            if common and common / min(len(ws), len(other)) >= 0.6 \
                    and not judged_distinct(text, other_text):
                err(f"line {n}: near-duplicate of line {m}")
        word_sets.append((n, ws, text))
        if n <= LOADED:
            lines, right_end, ticks, rows = layout(text)
            if show:
                print(f"{n:3} {lines} lines, right end {right_end}, {ticks} ticks")
                for r in rows:
                    print(f"      |{r}")
            if not 2 <= lines <= 4:
                err(f"line {n}: lays out in {lines} board lines, expected 2 to 4")
            if len(rows[-1].split(" ")) == 1:
                # Reads badly in chalk; reword so the last line holds two words.
                err(f"line {n}: its last board line is the single word {rows[-1]!r}")
            if right_end > SURFACE_RIGHT:
                err(f"line {n}: a glyph ends at {right_end}, beyond {SURFACE_RIGHT}")
            if not 35 <= ticks <= 92:
                err(f"line {n}: {ticks} ticks to write, expected 35 to 92")
            for w in text.split(" "):
                if measure(w) > longest[0]:
                    longest = (measure(w), w)
                if measure(w) > LONGEST_WORD:
                    err(f"line {n}: word {w!r} measures {measure(w)} px, over {LONGEST_WORD}")

    if len(percent_lines) != 1:
        err(f"lines with a %: {percent_lines}, expected exactly one")
    elif percent_lines[0] > LOADED:
        err("the % line should be one of the loaded facts")
    rest = [len(r) for r in raw_lines[LOADED:]]
    if rest and not (min(rest) < 41 and max(rest) > 110):
        err("the unloaded facts should include some shorter than 41 and some longer than 110 bytes")

    for e in errors:
        print(f"{path}: {e}")
    print(f"{len(raw_lines)} facts, {len(data)} bytes, longest loaded word {longest[1]!r} "
          f"({longest[0]} px), {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
