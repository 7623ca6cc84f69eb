// What the table library's tests share: a record of the message boxes shown.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "dbf/tests/table_files.h"
#include "platform/testing/environment.h"
#include "platform/testing/msgbox_script.h"

// Each build's tests run in suites named after it (DbfHyko, DbfSorn, ...),
// so that ctest tells the four builds apart.
#if defined(DBF_PROGRAM_HYKO)
#define DBF_SUITE(name) name##Hyko
#elif defined(DBF_PROGRAM_DOMITEK)
#define DBF_SUITE(name) name##Domitek
#elif defined(DBF_PROGRAM_ZAVO)
#define DBF_SUITE(name) name##Zavo
#else
#define DBF_SUITE(name) name##Sorn
#endif

namespace dbftest {

struct ShownBox {
    std::string text;
    std::string caption;
    unsigned flags;
    bool had_owner;
};

// Answers every box with OK and keeps them, for the test to look at after
// the call that showed them.
class BoxRecorder {
public:
    void start()
    {
        script_ = std::make_unique<kelvo::testing::MessageBoxScript>();
        script_->AnswerOthersWith(IDOK);
        seen_ = 0;
    }
    void stop() { script_.reset(); }

    // The boxes shown since the last take().
    std::vector<ShownBox> take()
    {
        std::vector<ShownBox> boxes;
        const auto &shown = script_->Shown();
        for (; seen_ < shown.size(); ++seen_) {
            const MessageBoxRequest &b = shown[seen_];
            boxes.push_back({b.text.GetString(), b.caption.GetString(), unsigned(b.flags), b.owner != NULL});
        }
        return boxes;
    }

private:
    std::unique_ptr<kelvo::testing::MessageBoxScript> script_;
    size_t seen_ = 0;
};

// A slot laid out from a list of fields (offsets and record length computed).
inline void set_layout(DbfLayout &slot, const std::vector<RawField> &fields, int record_count = 0)
{
    slot.field_count = 0;
    slot.record_length = 1;
    for (size_t k = 0; k < fields.size(); ++k)
        dbf_lay_out_field(&slot, int(k) + 1, fields[k].name.c_str(), fields[k].type, fields[k].length,
                          fields[k].decimals);
    slot.record_count = record_count;
}

inline std::string make_test_folder()
{
    return kelvo::testing::MakeTempDir("dbf");
}

} // namespace dbftest
