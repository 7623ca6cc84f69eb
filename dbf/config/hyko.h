/* Constants of the heat-loss program's build (HykoMirto). */
#ifndef DBF_CONFIG_HYKO_H
#define DBF_CONFIG_HYKO_H

#define DBF_PROGRAM_NAME "HykoMirto"

#define DBF_MAX_FIELDS 48
#define DBF_MAX_FIELD_LENGTH 168
#define DBF_MAX_RECORD_LENGTH 2999
#define DBF_VALUE_SIZE 169
#define DBF_NAME_SIZE 13

#define DBF_HAS_SLOT_B 1
/* dbf_rtrim also removes trailing line feeds. */
#define DBF_RTRIM_LINE_FEEDS 1
/* The program runs under the user's numeric locale, yet its tables must
   hold a decimal point: the first ',' of a printed number becomes '.'. */
#define DBF_WRITE_DECIMAL_POINT 1

#define DBF_ERROR_CAPTION "Hyko - error:"
/* This program's open message names the path only. */
#define DBF_MSG_OPEN_HAS_MODE 0
#define DBF_MSG_OPEN "\nCann't open file\n'%s' !"
#define DBF_MSG_NOT_TABLE "ZIZ_IVOD: Error of file - 2 !"
#define DBF_MSG_RECORD_TOO_LONG "ZIZ_IVOD: Error of file - 3!"
#define DBF_MSG_TOO_MANY_FIELDS "ZIZ_IVOD: Error of file - 4 !"
#define DBF_MSG_FIELD_TOO_LONG "ZIZ_IVOD: Error of file - 1 !"
#define DBF_MSG_READ "ZIZ_IVOD: Error of file reading - %s !"
/* The pickers and the catalogues: a table that cannot be read, and one whose
   header claims more records than it holds. */
#define DBF_MSG_DAMAGED "Errors found during processing !"
#define DBF_MSG_FEWER_HELD "Table '%s' claims %d records but holds %d;\nonly these %d are listed."

#endif
