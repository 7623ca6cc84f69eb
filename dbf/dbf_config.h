/* Selects the constants of the program this build of the table library
   belongs to. Each build's target defines exactly one DBF_PROGRAM_*. */
#ifndef DBF_DBF_CONFIG_H
#define DBF_DBF_CONFIG_H

#if defined(DBF_PROGRAM_HYKO) + defined(DBF_PROGRAM_DOMITEK) + defined(DBF_PROGRAM_ZAVO) + \
        defined(DBF_PROGRAM_SORN) != 1
#error "link exactly one build of the table library (dbf_hyko, dbf_domitek, dbf_zavo, dbf_sorn)"
#endif

#if defined(DBF_PROGRAM_HYKO)
#include "dbf/config/hyko.h"
#elif defined(DBF_PROGRAM_DOMITEK)
#include "dbf/config/domitek.h"
#elif defined(DBF_PROGRAM_ZAVO)
#include "dbf/config/zavo.h"
#else
#include "dbf/config/sorn.h"
#endif

#endif
