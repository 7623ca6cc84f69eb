/* Constants of the table editor's build (Sorn). The editor works on one
   table at a time: it has no slot B and none of the operations on it. */
#ifndef DBF_CONFIG_SORN_H
#define DBF_CONFIG_SORN_H

#define DBF_PROGRAM_NAME "Sorn"

#define DBF_MAX_FIELDS 64
#define DBF_MAX_FIELD_LENGTH 128
#define DBF_MAX_RECORD_LENGTH 4096
#define DBF_VALUE_SIZE 129
#define DBF_NAME_SIZE 11

#define DBF_HAS_SLOT_B 0
/* The editor keeps line feeds that end a value: only spaces are trimmed. */
#define DBF_RTRIM_LINE_FEEDS 0
#define DBF_WRITE_DECIMAL_POINT 0

#define DBF_ERROR_CAPTION "SORN chyba !"
#define DBF_MSG_OPEN_HAS_MODE 1
#define DBF_MSG_OPEN "Nelze otevřít soubor %s v režimu %s !"
#include "dbf/config/czech_messages.h"

#endif
