"""Prints a table as dbfread reads it (code page 1250): F lines for the
fields, then R lines for live records and D lines for deleted ones, values
tab-separated (dates as YYYYMMDD, numbers as Python prints them)."""
import datetime
import sys

import dbfread


def text(v):
    if v is None:
        return "<None>"
    if isinstance(v, datetime.date):
        return v.strftime("%Y%m%d")
    if isinstance(v, float):
        return repr(v)
    return str(v)


table = dbfread.DBF(sys.argv[1], encoding="cp1250", char_decode_errors="strict", load=True)
lines = ["F\t%s\t%s\t%d\t%d" % (f.name, f.type, f.length, f.decimal_count) for f in table.fields]
lines += ["R\t" + "\t".join(text(v) for v in r.values()) for r in table.records]
lines += ["D\t" + "\t".join(text(v) for v in r.values()) for r in table.deleted]
sys.stdout.buffer.write("".join(l + "\n" for l in lines).encode("cp1250"))
