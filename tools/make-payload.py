#!/usr/bin/env python3
"""Builds the installer's payload file (the file that "-instdata" names) from the built files and
crm/web/files: the files of the install file table concatenated in table order, one unsigned
32-bit little-endian size per row (0 for a row whose file is not there), and the unsigned 32-bit
little-endian sum of every data byte. The program copies itself, so it is not a row.

    make-payload.py OUTPUT BIN-DIR WEB-DIR   writes the payload (through a temporary name)
    make-payload.py --list                   prints the table, one "subfolder/name" a line"""
import os
import struct
import sys

# The install file table in payload order: (subfolder or None, file name). A row with no
# subfolder is installed beside the program, a "Web" row into the data root's "Web" folder.
WEB_FIRST = ["print.css", "s.css", "ajax.js", "table.js", "postfile.js", "upsort.gif",
             "downsort.gif", "darkblue.gif", "greybg.gif"]
WEB_SECOND = ["convert.gif", "trash.gif", "combobox.js", "combobox.css", "select_arrow.gif",
              "select_arrow_down.gif", "select_arrow_over.gif", "up.gif", "down.gif",
              "datetimepicker_css.js", "cal.gif", "cal_close.gif", "cal_fastforward.gif",
              "cal_fastreverse.gif", "cal_forward.gif", "cal_reverse.gif", "cal_plus.gif",
              "cal_minus.gif"]
ROWS = ([("Web", name) for name in WEB_FIRST] + [(None, "farlink.dll")] +
        [("Web", name) for name in WEB_SECOND] + [(None, "zlib1.dll")])


def source_path(row, bin_dir, web_dir):
    subfolder, name = row
    return os.path.join(web_dir if subfolder == "Web" else bin_dir, name)


def build(output, bin_dir, web_dir):
    sizes = []
    checksum = 0
    temporary = output + ".part"
    with open(temporary, "wb") as out:
        for row in ROWS:
            path = source_path(row, bin_dir, web_dir)
            data = b""
            if os.path.isfile(path):
                with open(path, "rb") as source:
                    data = source.read()
            if len(data) >= 1 << 32:
                raise SystemExit(f"make-payload.py: {path} is too large for the payload")
            out.write(data)
            sizes.append(len(data))
            checksum = (checksum + sum(data)) & 0xFFFFFFFF
        out.write(struct.pack(f"<{len(ROWS)}I", *sizes))
        out.write(struct.pack("<I", checksum))
    os.replace(temporary, output)
    present = sum(1 for size in sizes if size)
    print(f"make-payload.py: {output}: {present} of {len(ROWS)} rows, {sum(sizes)} bytes")


def main(argv):
    if argv[1:] == ["--list"]:
        for subfolder, name in ROWS:
            print(f"{subfolder}/{name}" if subfolder else name)
        return 0
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    build(argv[1], argv[2], argv[3])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
