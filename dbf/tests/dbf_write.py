"""Writes the table the reading check expects, with Debian's python3-dbf."""
import datetime
import sys

import dbf

table = dbf.Table(sys.argv[1], "NAZEV C(20); POCET N(5,0); PLOCHA N(8,2); DATUM D; ANO L",
                  dbf_type="db3", codepage="cp1250")
table.open(dbf.READ_WRITE)
table.append(("Kuchyně", 3, 12.5, datetime.date(2026, 12, 18), True))
table.append(("Žluťoučký kůň", -2, 0.25, None, False))
table.close()
