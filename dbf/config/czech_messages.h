/* The Czech texts of the table library's messages, shared by the project
   manager, the budget editor and the table editor (each keeps its own open
   message and caption). */
#ifndef DBF_CONFIG_CZECH_MESSAGES_H
#define DBF_CONFIG_CZECH_MESSAGES_H

#define DBF_MSG_NOT_TABLE "ZIZ_IVOD: Soubor nevypada jako databazovy !"
#define DBF_MSG_RECORD_TOO_LONG "ZIZ_IVOD: Prilis dlouha veta souboru !"
#define DBF_MSG_TOO_MANY_FIELDS "ZIZ_IVOD: Prilis velky pocet polozek souboru !"
#define DBF_MSG_FIELD_TOO_LONG "ZIZ_IVOD: Prilis velka polozka souboru !"
#define DBF_MSG_READ "ZIZ_IVOD: Chyba pri cteni hlavicky DBF souboru %s !"

#endif
