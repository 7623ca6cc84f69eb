// The energy label from outside data: the label's HTML template and the
// values of its workbook rows (one line per row under the header row, as
// the load takes them from column 1). The input is the template, "\n--\n",
// the rows. The record is recomputed as the wizard does, with and without
// the construction totals taken from the stored cells; texts read from the
// rows are written back exactly; the label's class is one of A to G; and no
// value brings markup into the page: the expanded label holds as many '<'
// and '"' as its template.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/harness/fuzz_support.h"
#include "heatloss/core/app.h"
#include "heatloss/energylabel/radky_sesitu.h"
#include "heatloss/energylabel/stitek.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    start = end + 1;
  }
  return out;
}

size_t Count(const CString& text, char c) {
  size_t n = 0;
  for (const char* p = text; *p; ++p) n += *p == c;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietMessageBoxes quiet;
  const std::vector<std::string> parts = fuzz::SplitInput(data, size, 2);
  const std::vector<std::string> values = Lines(parts[1]);
  const std::vector<RadekSesituStitku>& rows = RadkySesituStitku();

  TUdajeStitku label;
  for (size_t i = 0; i < rows.size() && i < values.size(); ++i)
    NastavHodnotuRadku(label, rows[i], CString(values[i].c_str()));
  for (size_t i = 0; i < rows.size() && i < values.size(); ++i) {
    const RadekSesituStitku& r = rows[i];
    if (r.druh == DruhRadku::Text || r.druh == DruhRadku::Bunka) {
      // The same member may stand in two rows; the later one wins.
      bool later = false;
      for (size_t j = i + 1; j < rows.size() && j < values.size(); ++j)
        later = later || (r.druh == DruhRadku::Text ? rows[j].text == r.text
                                                    : rows[j].druh == r.druh && rows[j].k == r.k && rows[j].c == r.c);
      if (!later)
        FUZZ_CHECK(TextHodnotyRadku(label, r) == CString(values[i].c_str()), "a row's text is written back otherwise");
    }
  }

  TUdajeStitku recomputed = label;
  PrepocitejStitek(recomputed, size % 2 == 0);
  const char grade = TridaStitku(recomputed.m_dSEN);
  FUZZ_CHECK(grade >= 'A' && grade <= 'G', "a label class outside A to G");

  const CString templ(parts[0].c_str());
  const CString page = RozvinSablonuStitku(templ, recomputed);
  FUZZ_CHECK(Count(page, '<') == Count(templ, '<'), "a value brought markup into the label");
  FUZZ_CHECK(Count(page, '"') == Count(templ, '"'), "a value brought a quote into the label");
  return 0;
}
