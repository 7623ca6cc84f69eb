/*
 * ZIZ_IVOD: the suite's reader and writer of dBASE III tables (type byte 3,
 * no memo, no index).
 *
 * Every program links its own build of this library; the build is chosen by
 * one of DBF_PROGRAM_HYKO, DBF_PROGRAM_DOMITEK, DBF_PROGRAM_ZAVO or
 * DBF_PROGRAM_SORN, which the build's CMake target passes on to its users,
 * and fixes the limits, the slot sizes, the error caption and the texts
 * (dbf/config/<program>.h).
 *
 * The library works on global table slots that callers read and fill
 * directly: dbf_a, the current table, and dbf_b (not in the table editor's
 * build), the source of a restructure and the budget editor's second table.
 * Fields are numbered 1 .. field_count; index 0 of every array is unused.
 *
 * Reading:  dbf_open(path, "rb") -> dbf_read_header -> per record
 *           dbf_read_bytes(buf, record_length) -> dbf_split_record -> value[i],
 *           or per block of records dbf_read_records, then dbf_split_record
 *           of each record image in the block.
 * Writing:  fill the layout, set record_count -> dbf_open(path, "wb") ->
 *           dbf_write_header -> per record fill value[i], dbf_format_record,
 *           fputs the text.
 *
 * Results are 1 for success and 0 for failure; every failure the library
 * reports it has already shown in a message box (no owner, OK, error icon,
 * DBF_ERROR_CAPTION).
 */
#ifndef DBF_DBF_H
#define DBF_DBF_H

#include <stdio.h>

#include "dbf/dbf_config.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct DbfLayout {
    int field_count;   /* -1 until a header has been read into the slot */
    int record_count;  /* -1 until a header has been read; set before writing */
    int record_length; /* bytes per record, deletion flag included */
    char field_name[DBF_MAX_FIELDS + 1][DBF_NAME_SIZE];
    char field_type[DBF_MAX_FIELDS + 1];
    int field_length[DBF_MAX_FIELDS + 1];
    int field_decimals[DBF_MAX_FIELDS + 1];
    /* counted from the first byte after the deletion flag */
    int field_offset[DBF_MAX_FIELDS + 1];
    char value[DBF_MAX_FIELDS + 1][DBF_VALUE_SIZE];
} DbfLayout;

extern DbfLayout dbf_a;

/* Opens any file (tables and text files alike); on failure shows the open
   message and returns NULL. */
FILE *dbf_open(const char *path, const char *mode);

/* Reads the header and the field descriptors of the table whose stream
   stands at its start; leaves the stream at the first record. */
int dbf_read_header(const char *path, FILE *stream);
/* Checks the 32 header bytes and stores record count, record length and
   field count into the slot as they are checked. */
int dbf_check_header(const char *header);
/* Stores name, type, length and decimals of the 32-byte descriptor as field
   i (1 .. DBF_MAX_FIELDS). */
void dbf_store_field(const char *descriptor, int i);

/* Read n bytes and put a zero byte at buffer[n] (buffer of n + 1 bytes).
   0 when the file ends before n bytes; the missing bytes are spaces. */
int dbf_read_bytes(char *buffer, int n, FILE *stream);
/* Same, but bytes 0x00-0x1F, 0x7F and 0xFF become spaces; the national
   letters 0x80-0xFE are kept. */
int dbf_read_bytes_clean(char *buffer, int n, FILE *stream);

/* Reads up to count records of n bytes each, laid end to end into buffer
   (count * n bytes, no terminators), with one read of the stream: the way to
   read many records at once. Returns the number of whole records read; a
   record that the file ends inside is completed with spaces and not counted.
   Each record image of the block can be split where it lies. */
int dbf_read_records(char *buffer, int n, int count, FILE *stream);

/* After dbf_read_header, with the stream at the first record: how many
   records the rest of the file holds for the record length, never more than
   claimed (the header's record count). A record the file ends inside counts;
   a single byte after the last record (the end mark) does not. A header may
   claim more than its file holds: no reader allocates or loops by a count
   this has not checked. A stream whose end cannot be found (a pipe) keeps
   the claim; a record length below 1 holds nothing. */
int dbf_records_held(FILE *stream, int claimed, int record_length);

/* As dbf_records_held; when the header claims more than the file holds, says
   so first in a box to owner (OK, exclamation icon, the caption), its text
   formatted from fewer_held with the table's name, the records claimed and,
   twice, the records held. */
int dbf_records_to_read(FILE *stream, const char *name, int claimed, int record_length, struct HWND__ *owner,
                        const char *caption, const char *fewer_held);

/* What a program says while opening a table it lists: each in a box with the
   caption; cannot_open takes the table's name, fewer_held as in
   dbf_records_to_read. */
typedef struct DbfListTexts {
    const char *caption;
    const char *cannot_open;
    const char *damaged;
    const char *fewer_held;
} DbfListTexts;

#ifdef DBF_MSG_FEWER_HELD
/* This build's texts of a listed table. */
extern const DbfListTexts dbf_list_texts;
#endif

/* Opens the table at path (named `name` in the messages) for reading, reads
   its header into slot A and cuts the slot's record_count to the records the
   file holds (dbf_records_to_read): the stream stands at the first record.
   NULL when the file cannot be opened or its header read, after dbf_open's
   or dbf_read_header's own message and then the text of texts (OK, stop
   icon) to owner. */
FILE *dbf_open_listed(const char *path, const char *name, struct HWND__ *owner, const DbfListTexts *texts);

/* value[i] := field i of the record image (deletion flag first), cut at a
   zero byte, right-trimmed. */
void dbf_split_record(const char *record);

void dbf_rtrim(char *text);
void dbf_ltrim(char *text);
void dbf_copy_n(const char *source, char *destination, int n);
void dbf_replace_char(char *text, char c, char d);

/* Lays field i (1 .. DBF_MAX_FIELDS; another i is ignored) out in the slot
   right after field i - 1: its name (cut to DBF_NAME_SIZE - 1 bytes, the rest
   zeros), type, length and decimals. field_count becomes i and record_length
   the deletion flag and fields 1 .. i: a writer lays out its fields 1, 2, ...
   in turn and then sets record_count. */
void dbf_lay_out_field(DbfLayout *slot, int i, const char *name, char type, int length, int decimals);

/* Fills the library's header image from slot A. */
void dbf_build_header(void);
/* Fills the 32-byte buffer with the descriptor of field i; returns it. */
char *dbf_build_field(char *buffer, int i);
/* Header, descriptors and the 0x0D terminator of slot A. */
void dbf_write_header(FILE *stream);
/* The record text of slot A's values into out (record_length + 1 bytes):
   exactly record_length bytes and a zero byte. A number too wide for its
   field with the field's decimals is written with as many decimals as fit;
   one too wide even without decimals fills its field with stars. */
void dbf_format_record(char *out);
/* As dbf_format_record; returns 0 when every value is in the record, else
   the number of the first field whose number does not fit it at all (a
   writer that must not lose the value writes nothing then). */
int dbf_format_record_checked(char *out);

/* An empty table with slot A's layout and record_count. */
int dbf_create(const char *path);

#if DBF_HAS_SLOT_B
extern DbfLayout dbf_b;

int dbf_read_header_b(const char *path, FILE *stream);
int dbf_check_header_b(const char *header);
void dbf_store_field_b(const char *descriptor, int i);
/* As dbf_split_record into slot B, each value also left-trimmed. */
void dbf_split_record_b(const char *record);

/* Rewrites the table at path with the fields of the template, keeping the
   values of equally named fields (names compared ignoring letter case). The
   old table stays whole when anything fails. */
int dbf_restructure(const char *path, const char *template_path);
#endif

#ifdef __cplusplus
}
#endif

#endif
