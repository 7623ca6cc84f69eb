"""Prints a dBASE table as Debian's dbfread sees it, in code page 1250:
one line per field (F, name, type, length, decimals), then one per record
(R and the values, tab-separated; None as <None>, logicals as T/F, dates as
YYYYMMDD, numbers as Python prints them)."""
import datetime
import sys

import dbfread

table = dbfread.DBF(sys.argv[1], encoding="cp1250", char_decode_errors="strict", load=False)
lines = []
for f in table.fields:
    lines.append("F\t%s\t%s\t%d\t%d" % (f.name, f.type, f.length, f.decimal_count))
for record in table:
    values = []
    for v in record.values():
        if v is None:
            values.append("<None>")
        elif isinstance(v, bool):
            values.append("T" if v else "F")
        elif isinstance(v, datetime.date):
            values.append(v.strftime("%Y%m%d"))
        elif isinstance(v, float):
            values.append(repr(v))
        else:
            values.append(str(v))
    lines.append("R\t" + "\t".join(values))
sys.stdout.buffer.write("".join(line + "\n" for line in lines).encode("cp1250"))
