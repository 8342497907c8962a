#!/usr/bin/env python3
"""Dumps the memory a core dump holds of a running process, through gdb
(ptrace, as gcore attaches), and looks for texts in it.

    find_in_memory.py PID DUMP NEEDLE_FILE

NEEDLE_FILE: one needle a line, "never|found<TAB>name<TAB>hex bytes". Exits
0 when no "never" needle is in the dump and every "found" one is (the proof
that the dump holds what the process keeps), 1 otherwise, 77 when gdb
cannot attach or read.

gcore itself is not used: on the address-sanitizer build it writes the
sanitizer's terabytes of reserved shadow out as zeros. The regions dumped
are those a kernel core dump keeps: readable, not marked "do not dump".

A needle that lies within an aligned eight-byte word holding an address
in one of the process's mappings is not counted: four bytes of a pointer
read as text now and then (the addresses move from run to run), and a
pointer is no copy of what was typed.
"""
import os
import re
import subprocess
import sys

GDB_SCRIPT = r'''
import gdb
inferior = gdb.selected_inferior()
with open(REGIONS) as regions, open(DUMP, "wb") as out, open(WRITTEN, "w") as written:
    for line in regions:
        start, end = (int(x, 16) for x in line.split())
        try:
            out.write(bytes(inferior.read_memory(start, end - start)))
            written.write(f"{start:x} {end:x}\n")
        except gdb.MemoryError:
            pass
'''


def mapped_regions(pid):
    """Every mapping, "start-end" as numbers: where a pointer may point."""
    with open(f"/proc/{pid}/maps") as maps:
        return [tuple(int(x, 16) for x in line.split()[0].split("-")) for line in maps]


def is_pointer(word, mappings):
    return word >> 48 == 0 and any(start <= word < end for start, end in mappings)


def text_copies(memory, needle, written, mappings):
    """How often `needle` is in the dump other than as bytes of a pointer."""
    offsets, dumped = [], 0
    for start, end in written:
        offsets.append((dumped, start))
        dumped += end - start
    count, at = 0, memory.find(needle)
    while at >= 0:
        base = max(o for o in offsets if o[0] <= at)
        address = base[1] + at - base[0]
        word_start = address & ~7
        in_one_word = (address + len(needle) - 1) & ~7 == word_start
        word_at = at - (address - word_start)
        if not (in_one_word and word_at + 8 <= len(memory) and
                is_pointer(int.from_bytes(memory[word_at:word_at + 8], "little"), mappings)):
            count += 1
        at = memory.find(needle, at + 1)
    return count


def dumpable_regions(pid):
    regions, current = [], None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            head = re.match(r"^([0-9a-f]+)-([0-9a-f]+) (\S+)", line)
            if head:
                current = [head.group(1), head.group(2), head.group(3), []]
                regions.append(current)
            elif line.startswith("VmFlags:"):
                current[3] = line.split(":", 1)[1].split()
    return [(s, e) for s, e, perms, flags in regions if "r" in perms and "dd" not in flags]


def main():
    pid, dump, needle_file = sys.argv[1], sys.argv[2], sys.argv[3]
    region_file = dump + ".regions"
    with open(region_file, "w") as out:
        for start, end in dumpable_regions(pid):
            out.write(f"{start} {end}\n")
    written_file = dump + ".written"
    mappings = mapped_regions(pid)
    script = f"REGIONS = {region_file!r}\nDUMP = {dump!r}\nWRITTEN = {written_file!r}\n" + GDB_SCRIPT
    script_file = dump + ".py"
    with open(script_file, "w") as out:
        out.write(script)
    run = subprocess.run(["gdb", "-nx", "-batch", "-p", pid, "-ex", f"source {script_file}"],
                         capture_output=True, text=True)
    memory = b""
    if os.path.exists(dump):
        with open(dump, "rb") as d:
            memory = d.read()
    if run.returncode != 0 or not memory:
        print(f"SKIPPED: gdb cannot read process {pid}: {run.stderr.strip()[-300:]}")
        return 77
    with open(written_file) as regions:
        written = [tuple(int(x, 16) for x in line.split()) for line in regions]
    failed = False
    with open(needle_file) as needles:
        for line in needles:
            rule, name, hexbytes = line.rstrip("\n").split("\t")
            count = text_copies(memory, bytes.fromhex(hexbytes), written, mappings)
            if rule == "never" and count:
                failed = True
                print(f"FOUND {name}: {count} times")
            if rule == "found" and not count:
                failed = True
                print(f"MISSING {name}: the dump does not hold what the process keeps")
    print(f"searched {len(memory)} bytes")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
