// The same checks as the table editor's, over the budget editor's build of
// the core with the budget's hooks (its structure check, the hidden record).
#define FUZZ_BUDGET_EDITOR 1
#include "table_open_fuzzer.cpp"
