/* Constants of the project manager's build (DomitekMirto). */
#ifndef DBF_CONFIG_DOMITEK_H
#define DBF_CONFIG_DOMITEK_H

#define DBF_PROGRAM_NAME "DomitekMirto"

#define DBF_MAX_FIELDS 64
#define DBF_MAX_FIELD_LENGTH 64
#define DBF_MAX_RECORD_LENGTH 1023
#define DBF_VALUE_SIZE 65
#define DBF_NAME_SIZE 11

#define DBF_HAS_SLOT_B 1
#define DBF_RTRIM_LINE_FEEDS 1
#define DBF_WRITE_DECIMAL_POINT 0

#define DBF_ERROR_CAPTION "ZIZ_IVOD chyba:"
#define DBF_MSG_OPEN_HAS_MODE 1
#define DBF_MSG_OPEN "\nSoubor %s nelze otevřít v režimu %s !"
#include "dbf/config/czech_messages.h"

#endif
