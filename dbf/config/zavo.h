/* Constants of the budget editor's build (Zavo). Slot B holds its second
   table: the price list being picked from, or a table being inserted. */
#ifndef DBF_CONFIG_ZAVO_H
#define DBF_CONFIG_ZAVO_H

#define DBF_PROGRAM_NAME "Zavo"

#define DBF_MAX_FIELDS 42
#define DBF_MAX_FIELD_LENGTH 128
#define DBF_MAX_RECORD_LENGTH 4096
#define DBF_VALUE_SIZE 129
#define DBF_NAME_SIZE 11

#define DBF_HAS_SLOT_B 1
#define DBF_RTRIM_LINE_FEEDS 1
#define DBF_WRITE_DECIMAL_POINT 0

#define DBF_ERROR_CAPTION "GRUL chyba !"
#define DBF_MSG_OPEN_HAS_MODE 1
#define DBF_MSG_OPEN "Nelze otevřít soubor %s v režimu %s !"
#include "dbf/config/czech_messages.h"

#endif
