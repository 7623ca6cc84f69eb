// A ".hko" document from elsewhere. Every input is read from memory as the
// program's text-mode read would give it: refused, it must name the reason;
// read, it must keep the capacities and save to a text that reads again into
// the same building. A part of the inputs is also opened as the program opens
// it (NactiData on the document path): refused, it must leave the open
// building as it was. Half the inputs are read under a decimal-comma locale,
// as the program reads under the user's.
#include <clocale>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz/harness/fuzz_support.h"
#include "heatloss/core/building_data.h"
#include "heatloss/core/hko_document.h"
#include "heatloss/core/testsupport/sample_building.h"

namespace {

void CheckText(const uint8_t* data, size_t size);
void CheckFile(const uint8_t* data, size_t size);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool haveComma = std::setlocale(LC_NUMERIC, "cs_CZ.UTF-8") != nullptr;
  std::setlocale(LC_NUMERIC, haveComma && size % 2 ? "cs_CZ.UTF-8" : "C");
  CheckText(data, size);
  if (fuzz::ThroughFiles(data, size)) CheckFile(data, size);
  std::setlocale(LC_NUMERIC, "C");
  return 0;
}

namespace {

// A building read, saved and read again is the same building.
void CheckSavedReadsAgain(const HykoBudova& read, HykoBudova& again) {
  FUZZ_CHECK(KapacityDodrzeny(read), "a read document exceeds the capacities");
  const std::string saved = TextDokumentu(read);
  CString reason;
  FUZZ_CHECK(CtiTextDokumentu(saved.data(), saved.size(), again, reason), "a read document, saved, does not read again");
  // A text ending in CR loses it on saving (CR LF is a line end); all else must survive.
  if (saved.find("\r\n") == std::string::npos)
    FUZZ_CHECK(TextDokumentu(again) == saved, "a read document, saved and read again, is another building");
}

void CheckText(const uint8_t* data, size_t size) {
  // Reused: a building is large, and what is saved of one is only what was
  // read into it (the parts within its counts).
  static std::unique_ptr<HykoBudova> read, again;
  if (!read) {
    read = std::make_unique<HykoBudova>();
    again = std::make_unique<HykoBudova>();
  }
  const std::string text = fuzz::TextModeView(std::string_view(reinterpret_cast<const char*>(data), size));
  CString reason;
  if (!CtiTextDokumentu(text.data(), text.size(), *read, reason)) {
    FUZZ_CHECK(!reason.IsEmpty(), "a refused document gave no reason");
    return;
  }
  CheckSavedReadsAgain(*read, *again);
}

void CheckFile(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  static const std::string path = fuzz::WorkFolder() + "/dokument.hko";
  static std::unique_ptr<HykoBudova> before, again;
  if (!before) {
    before = std::make_unique<HykoBudova>();
    again = std::make_unique<HykoBudova>();
    PostavJednuMistnost(theBudova);
  }
  fuzz::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  std::snprintf(CestaDokumentu, sizeof CestaDokumentu, "%s", path.c_str());
  DokumentBezNazvu = 0;
  std::memcpy(before.get(), &theBudova, sizeof(HykoBudova));
  const int32_t stateBefore = StavDat;

  if (!NactiData()) {
    FUZZ_CHECK(quiet.Shown() > 0, "a refused document gave no message");
    FUZZ_CHECK(std::memcmp(before.get(), &theBudova, sizeof(HykoBudova)) == 0, "a refused document changed the open building");
    FUZZ_CHECK(StavDat == stateBefore, "a refused document changed the data state");
    return;
  }
  FUZZ_CHECK(StavDat == 2, "a read document did not set the data state");
  CheckSavedReadsAgain(theBudova, *again);
}

}  // namespace
