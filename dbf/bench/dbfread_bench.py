"""Reads the benchmark's table with Debian's dbfread, for comparison:
   /usr/bin/python3 dbfread_bench.py /tmp/dbf_bench.dbf [raw]
("raw" leaves the values as bytes, the nearest to what the library does)."""
import sys
import time

import dbfread

raw = len(sys.argv) > 2 and sys.argv[2] == "raw"
start = time.time()
count = 0
for record in dbfread.DBF(sys.argv[1], encoding="cp1250", load=False, raw=raw):
    count += 1
elapsed = time.time() - start
print("dbfread%s: %d records in %.2f s, %.0f records/s" % (" raw" if raw else "", count, elapsed, count / elapsed))
