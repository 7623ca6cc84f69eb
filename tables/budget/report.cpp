#include "tables/budget/report.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/base/atomicfile.h"
#include "platform/base/paths.h"

namespace zavo {

ReportStateRecord ReportState;

void ResetReportState() { ReportState = ReportStateRecord(); }

namespace {

double Num(const CString& text) {
  double v = 0;
  return std::sscanf(text.GetString(), "%lf", &v) == 1 ? v : 0.0;
}

bool HasWord(const CString& text) {
  for (const char* p = text.GetString(); *p; ++p)
    if (*p != ' ' && *p != '\t') return true;
  return false;
}

void Put(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Put(std::string& out, const char* format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  out += buf;
}

CString Trimmed(const CString& text) {
  CString t = text;
  t.TrimRight();
  return t;
}

// Amounts are split into millions, thousands and the rest in doubles, which
// stay exact integers well past this; beyond it, or not finite, a number has
// no place in the report.
constexpr double kReportLimit = 1e15;

bool InReportRange(double x) { return std::isfinite(x) && std::fabs(x) < kReportLimit; }

// Codes (VETA, POLOZKA, KD) are whole numbers the report keeps as int.
bool IsCode(double x) { return std::isfinite(x) && x > -2147483648.0 && x < 2147483648.0; }

}  // namespace

CString FormatReportNumber(double x, int W, int D) {
  int d = (D == 0 || D == 1 || D == 2) ? D : 3;
  double scale = std::pow(10.0, d);
  double rounded = std::round(x * scale) / scale;
  if (!InReportRange(rounded)) {
    // As wide as a number of that field, all stars: seen, never a wrong figure.
    CString shaped = FormatReportNumber(0, W, D);
    return CString('*', shaped.GetLength());
  }
  bool negative = rounded < 0;
  double a = std::fabs(rounded);
  double M = std::floor(a / 1e6);
  double rest = a - M * 1e6;
  int T = (int)std::floor(rest / 1000.0 + 1e-9);
  double R = rest - T * 1000.0;
  if (R < 0) R = 0;
  char restPart[64], thousands[16], millions[64];
  const char* plain[4] = {"%3.0f", "%5.1f", "%6.2f", "%7.3f"};
  const char* padded[4] = {"%03.0f", "%05.1f", "%06.2f", "%07.3f"};
  // Millions are shown in every width: a narrow field widens rather than
  // dropping the leading digits.
  int mWidth = W <= 6 ? 0 : W == 7 ? 1 : W == 8 ? 2 : 3;
  std::snprintf(restPart, sizeof restPart, (M == 0 && T == 0) ? plain[d] : padded[d], R);
  if (M == 0 && T == 0)
    std::strcpy(thousands, "   ");
  else
    std::snprintf(thousands, sizeof thousands, M == 0 ? "%3d" : "%03d", T);
  if (M == 0)
    std::snprintf(millions, sizeof millions, "%*s", mWidth, "");
  else
    std::snprintf(millions, sizeof millions, "%*.0f", mWidth, M);
  std::string parts[3] = {millions, thousands, restPart};
  bool dropBlankBefore[3] = {false, false, false};
  if (negative) {
    // The sign goes directly before the leftmost digits; a part already
    // full grows by one and gives up the blank before it.
    int first = M != 0 ? 0 : T != 0 ? 1 : 2;
    std::string& p = parts[first];
    size_t digit = p.find_first_not_of(' ');
    if (digit != std::string::npos && digit > 0) {
      p[digit - 1] = '-';
    } else {
      p = std::string("-") + p;
      dropBlankBefore[first] = first > 0;
    }
  }
  std::string result = parts[0] + (dropBlankBefore[1] ? "" : " ") + parts[1] + (dropBlankBefore[2] ? "" : " ") + parts[2];
  return CString(result.c_str());
}

double CompletionActivity(const CString& coefficients, double s6) {
  CString copy = coefficients;
  copy.Replace(',', ' ');
  float c[3] = {0, 0, 0};
  int n = std::sscanf(copy.GetString(), "%f %f %f", &c[0], &c[1], &c[2]);
  if (n < 1) return 0;
  double base = n >= 2 ? c[1] * s6 : s6;
  // No real power of a negative base: no completion activity.
  if (!(base > 0)) return 0;
  double k = c[0] * std::pow(base, 0.952842);
  return n == 3 ? k * c[2] : k;
}

CostSummary ComputeCostSummary(const ReportStateRecord& state, const BudgetHeaderRecord& header) {
  CostSummary s;
  for (int i = 1; i <= state.GroupCount && i <= kMaxGroups; ++i) {
    int code = state.GroupEntry[i].code;
    if (code <= -1 && code >= -5) s.line[-code] += state.GroupEntry[i].priceTotal;
  }
  for (int i = 1; i <= 5; ++i) s.S6 += s.line[i];
  s.gzs = HeaderNumber(header.GZS);
  s.provozni = HeaderNumber(header.ProvozniVlivy);
  s.G = s.gzs * s.S6 * 0.01;
  s.P = s.provozni * s.S6 * 0.01;
  s.S9 = s.G + s.P;
  s.K10 = CompletionActivity(header.Koeficienty, s.S6);
  s.S11 = s.S6 + s.S9 + s.K10;
  s.g1 = HeaderNumber(header.RocniNarust1);
  s.g2 = HeaderNumber(header.RocniNarust2);
  s.S12 = s.g1 * s.S11;
  s.S13 = s.g2 * s.g1 * s.S11;
  return s;
}

// ---------------------------------------------------------------- item listing

namespace {

struct Listing {
  const ReportInput& in;
  ReportStateRecord& st;
  std::vector<CString>& messages;
  std::string out;

  GroupEntryRecord& Current() { return st.GroupEntry[st.GroupCount]; }

  void SectionStart(const ReportRow& row, const CString& name, bool groupStart) {
    Put(out, "\n#2%8.8s %s\n", Trimmed(row.polozka).GetString(), Trimmed(name).GetString());
    if (groupStart && st.refusedGroups > 0) {
      messages.push_back(
          "Příliš mnoho mezisoučtů ! Položky dalších skupin se sčítají do poslední skupiny.");
      return;
    }
    // Only group starts describe groups; other sections leave the entries.
    if (!groupStart) return;
    GroupEntryRecord& e = Current();
    e.code = (int)Num(row.veta);
    e.polozka = (int)Num(row.polozka);
    e.name = Trimmed(name).Left(64);
    e.priceTotal = 0;
    e.weightTotal = 0;
  }

  void SectionEnd(const ReportRow& row, double first, double second) {
    Put(out, "\n#2%8.8s %-30.30s %3.3s %4.4s ", "", row.nazev.GetString(), "", "");
    if (in.printMat == 1 && std::fabs(first) > 0.001)
      Put(out, "%16.16s%s ", "", FormatReportNumber(first, 10, 0).GetString());
    else
      Put(out, "%16.16s%11.11s ", " ", " ");
    if (in.printMont == 1 && std::fabs(second) > 0.001)
      Put(out, "%8.8s%s\n\n", "", FormatReportNumber(second, 10, 0).GetString());
    else
      out += "\n\n";
  }

  void Heading(const ReportRow& row) {
    out += "#1";
    int polozka = (int)Num(row.polozka);
    Put(out, "%8.8s %-30.30s ", polozka == 0 ? "" : row.polozka.GetString(), row.nazev.GetString());
    int k = in.hasKd ? (int)Num(row.kd) : 0;
    if (k != 0)
      Put(out, "%d\n", k);
    else
      out += "\n";
    st.WeightPricedMode = polozka == 998;
  }

  void Item(const ReportRow& row, long v) {
    Put(out, "%8ld %-30.30s ", v, row.nazev.GetString());
    double p = Num(st.priceFromCena1 && in.hasCena1 ? row.cena1 : row.cena);
    double q, a, w;
    if (st.WeightPricedMode) {
      q = Current().weightTotal * 0.001;
      a = 0;
      w = 0;
    } else {
      q = Num(row.pocet);
      a = Num(row.montaz);
      w = Num(row.hmotnost);
    }
    if (st.HalfAssemblyMode) {
      a *= 0.5;
      p = 0;
      st.HalfAssemblyTotal += a * q;
    }
    if (st.NegatedMode) {
      q = -q;
      st.NegatedPriceTotal += q * p;
      st.NegatedAssemblyTotal += q * a;
    }
    if (in.printMat == 0) p = 0;
    Put(out, "%-3.3s%s ", row.mj.GetString(), FormatReportNumber(q, 5, 1).GetString());
    if (in.printMat == 1)
      Put(out, "%s %s ", FormatReportNumber(p + a, 7, 1).GetString(), FormatReportNumber((p + a) * q, 8, 0).GetString());
    else
      Put(out, "%11.11s %10.10s ", " ", " ");
    Put(out, "%s %s \n", FormatReportNumber(w, 5, 1).GetString(), FormatReportNumber(w * q, 6, 0).GetString());
    Current().priceTotal += (p + a) * q;
    if (!st.WeightPricedMode) Current().weightTotal += w * q;
  }

  void Control(const ReportRow& row, int v) {
    double m = Num(row.pocet);
    CString name;
    if (v >= -5 && v <= -1) {
      if (m == 1) {
        if (st.GroupCount < kMaxGroups)
          ++st.GroupCount;
        else
          ++st.refusedGroups;
        SectionStart(row, row.nazev, true);
      } else if (m == 2) {
        SectionEnd(row, Current().priceTotal, Current().weightTotal);
      }
    } else if (v == -6) {
      if (m == 1) {
        st.HalfAssemblyMode = true;
        st.HalfAssemblyTotal = 0;
        SectionStart(row, row.nazev, false);
      } else if (m == 2) {
        st.HalfAssemblyMode = false;
        SectionEnd(row, 0, st.HalfAssemblyTotal);
      }
    } else if (v == -7) {
      if (m == 1) {
        st.NegatedMode = true;
        st.NegatedPriceTotal = st.NegatedAssemblyTotal = 0;
        SectionStart(row, row.nazev, false);
      } else if (m == 2) {
        st.NegatedMode = false;
        SectionEnd(row, st.NegatedPriceTotal, st.NegatedAssemblyTotal);
      }
    } else if (v == -16 || v == -17) {
      name.Format(v == -16 ? "DPH materiálu %1.0f%%:" : "DPH montázních prací %1.0f%%:",
                  m == 1 ? st.VatRate1 : st.VatRate2);
      SectionStart(row, name, false);
    } else if (v == -18) {
      st.VatRate1 = (int)m;
    } else if (v == -19) {
      st.VatRate2 = (int)m;
    } else if (v == -20) {
      out += "\f\n";
    } else if (v == -22) {
      st.priceFromCena1 = m != 1 && in.hasCena1;
    }
  }
};

// Every number of the row the report converts or multiplies, checked before
// it does: the codes fit an int, amounts and their products stay finite and
// in the report's range.
bool RowInRange(const ReportRow& row, const ReportInput& in) {
  if (!IsCode(Num(row.veta)) || !IsCode(Num(row.polozka)) || (in.hasKd && !IsCode(Num(row.kd)))) return false;
  double q = Num(row.pocet), a = Num(row.montaz), w = Num(row.hmotnost);
  double p = Num(row.cena), p1 = in.hasCena1 ? Num(row.cena1) : 0;
  // A control row's count is its mode or a VAT rate, kept as int.
  if (Num(row.veta) < 0 && !IsCode(q)) return false;
  for (double x : {q, a, w, p, p1, (p + a) * q, (p1 + a) * q, w * q, a * q, p * q})
    if (!InReportRange(x)) return false;
  return true;
}

}  // namespace

std::string ReportItems(const ReportInput& input, ReportStateRecord& state, std::vector<CString>& messages) {
  Listing l{input, state, messages, {}};
  for (const ReportRow& row : input.rows) {
    if (!RowInRange(row, input)) {
      CString m;
      m.Format("Řádek %s %s má číslo mimo rozsah, do sestavy ani do součtů nebyl zahrnut.",
               Trimmed(row.veta).GetString(), Trimmed(row.nazev).GetString());
      messages.push_back(m);
      continue;
    }
    long v = (long)Num(row.veta);
    if (v < 0) {
      l.Control(row, (int)v);
      state.WeightPricedMode = false;
    } else if (v == 0 && !HasWord(row.nazev) && Num(row.pocet) < 0.001) {
      l.out += "\n";
    } else if (Num(row.pocet) >= 0.001 || HasWord(row.mj)) {
      l.Item(row, v);
    } else {
      l.Heading(row);
    }
  }
  return l.out;
}

// ---------------------------------------------------------------- group sums

std::string GroupSums(const ReportInput& input, const ReportStateRecord& state) {
  std::string out = "\f\n";
  char t[128];
  std::snprintf(t, sizeof t, "%8.8s S O U Č T Y    S K U P I N", " ");
  Put(out, "\n#2%-58.58s\n\n", t);
  double price = 0, weight = 0;
  auto amounts = [&](double p, double w) {
    if (input.printMat == 1)
      Put(out, "%9.9s%s ", " ", FormatReportNumber(p, 11, 0).GetString());
    else
      Put(out, "%9.9s%11.11s ", " ", " ");
    Put(out, "%8.8s%s ", " ", FormatReportNumber(w, 10, 0).GetString());
  };
  for (int i = 1; i <= state.GroupCount && i <= kMaxGroups; ++i) {
    const GroupEntryRecord& e = state.GroupEntry[i];
    char line[256];
    std::snprintf(line, sizeof line, "%8d %s", e.polozka, e.name.GetString());
    Put(out, "%-56.56s", line);
    amounts(e.priceTotal, e.weightTotal);
    price += e.priceTotal;
    weight += e.weightTotal;
    out += "\n";
  }
  std::snprintf(t, sizeof t, "%8.8s S O U Č T Y   C E L K E M ", " ");
  Put(out, "\n#2%-56.56s", t);
  amounts(price, weight);
  out += "\n\n";
  return out;
}

// ---------------------------------------------------------------- cover sheet

std::string CoverSheet(const ReportInput& input, const CostSummary& c) {
  const BudgetHeaderRecord& h = input.header;
  std::string out = "\f\n\n#9";
  Put(out, "\n\n\n\n\n\n#2%10.10sS E Z N A M   P R A C Í   A   D O D Á V E K   I N S T A L A C Í", "");
  Put(out, "\n\n%32.32sCÚ %s", "", input.cu.GetString());
  const char* job = "  %-11.11s : %-36.36s  %-7.7s : %-10.10s";
  const char* second = "\n  %-11.11s   %-36.36s  %-7.7s   %-10.10s";
  Put(out, "\n\n\n\n\n\n");
  Put(out, job, "Akce", h.Akce1.GetString(), "Z.č.", h.ZakCislo.GetString());
  Put(out, second, "", h.Akce2.GetString(), "", "");
  Put(out, "\n\n");
  Put(out, job, "Projekt", h.Projekt1.GetString(), "A.č.", h.ArchCislo.GetString());
  Put(out, second, "", h.Projekt2.GetString(), "", "");
  Put(out, "\n\n");
  Put(out, job, "Investor", h.Investor.GetString(), "Smlouva", h.Smlouva.GetString());
  Put(out, "\n\n  %-11.11s : %-40.40s", "Zpracovatel", input.processor.GetString());
  if (input.printMat != 0) {
    auto n = [](double v) { return FormatReportNumber(v, 8, 0); };
    const char* basic = "%2d. %-24.24s  %8.8s      %s";
    Put(out, "\n\n\n\n\n\n#1%10.10s", "");
    Put(out, "%-28.28s    %8.8s      %8.8s", "ZÁKLADNÍ NÁKLADY:", "", "DODÁVKA");
    const char* labels[6] = {"", "Dodávka, montáž", "Lešení", "Zemní práce", "Hodinové zůčtovací sazby", "Demontáže"};
    for (int i = 1; i <= 5; ++i) {
      Put(out, "\n%10.10s", "");
      Put(out, basic, i, labels[i], " ", n(c.line[i]).GetString());
    }
    Put(out, "\n#2%10.10s", "");
    Put(out, basic, 6, "ZÁKLADNÍ NÁKLADY CELKEM", " ", n(c.S6).GetString());
    Put(out, "\n\n#1%10.10s", "");
    Put(out, "%-28.28s", "VEDLEJŠÍ NÁKLADY");
    // A rate the header gives beyond any number the report shows is starred
    // like an amount, never printed as "inf" or a run of digits.
    auto rate = [](double v) {
      char buf[64];
      if (!InReportRange(v)) return std::string("****");
      std::snprintf(buf, sizeof buf, "%1.2f", v);
      return std::string(buf);
    };
    char text[128];
    std::snprintf(text, sizeof text, "GZS %s%%", rate(c.gzs).c_str());
    Put(out, "\n%10.10s", "");
    Put(out, "%2d. %-25.25s %8.8s      %s", 7, text, " ", n(c.G).GetString());
    std::snprintf(text, sizeof text, "Provozní vlivy %s%%", rate(c.provozni).c_str());
    Put(out, "\n%10.10s", "");
    Put(out, "%2d. %-25.25s %8.8s      %s", 8, text, " ", n(c.P).GetString());
    Put(out, "\n#2%10.10s", "");
    Put(out, basic, 9, "VEDLEJŠÍ NÁKLADY CELKEM", " ", n(c.S9).GetString());
    Put(out, "\n\n%10.10s", "");
    Put(out, basic, 10, "Kompletační činnost", " ", n(c.K10).GetString());
    Put(out, "\n#2%10.10s", "");
    Put(out, "%2d. %-32.32s        %s", 11, "NÁKLADY CELKEM 14+17+18+19+20", n(c.S11).GetString());
    std::snprintf(text, sizeof text, "Přepočet indexem %s z 11 (9 /9 )", rate(c.g1).c_str());
    Put(out, "\n\n%10.10s", "");
    Put(out, "%2d. %-34.34s      %s", 12, text, n(c.S12).GetString());
    std::snprintf(text, sizeof text, "Přepočet indexem %s z 12 (9 /9 )", rate(c.g2).c_str());
    Put(out, "\n%10.10s", "");
    Put(out, "%2d. %-34.34s      %s", 13, text, n(c.S13).GetString());
  }
  Put(out, "\n\n\n\n\n\n%18.18s%-12.12s : %-40.40s", "", "Datum", h.Datum.GetString());
  Put(out, "\n\n%18.18s%-12.12s : %-40.40s", "", "Vypracoval", h.Vypracoval.GetString());
  Put(out, "\n%18.18s%-12.12s : %-40.40s", "", "Kontroloval", h.Kontroloval.GetString());
  out += "\n\n";
  return out;
}

CString ReportPathOf(const CString& tablePath) {
  CString had = HeaderPathOf(tablePath);
  if (had.IsEmpty()) return had;
  return had.Left(had.GetLength() - 4) + ".out";
}

bool WriteReportFile(const CString& outPath, const ReportInput& input, std::vector<CString>& messages) {
  ResetReportState();
  std::string text = ReportItems(input, ReportState, messages);
  if (ReportState.GroupCount > 0) text += GroupSums(input, ReportState);
  // The costs come from the group entries themselves, not from a pass that
  // writes: nothing written, nothing shown as a total.
  CostSummary costs = ComputeCostSummary(ReportState, input.header);
  for (int i = 1; i <= 5; ++i) ReportState.CostLineTotal[i] = costs.line[i];
  text += CoverSheet(input, costs);
  if (input.printMat != 0) {
    bool inRange = true;
    for (double x : {costs.S6, costs.G, costs.P, costs.S9, costs.K10, costs.S11, costs.S12, costs.S13, costs.gzs,
                      costs.provozni, costs.g1, costs.g2})
      inRange = inRange && InReportRange(x);
    if (!inRange)
      messages.push_back("Náklady krycího listu jsou mimo rozsah čísel sestavy (hlavička rozpočtu), vytištěny jako *.");
  }
  std::string crlf;
  crlf.reserve(text.size() + text.size() / 20);
  for (char ch : text) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  errno = 0;
  if (outPath.IsEmpty() || !WriteFileAtomically(outPath, crlf.data(), crlf.size())) {
    const int error = errno;
    CString m;
    m.Format("Soubor %s nelze zapsat: %s !", outPath.GetString(),
             WriteFailureReason(outPath, error, TextLanguage::Czech).GetString());
    messages.push_back(m);
    return false;
  }
  return true;
}

}  // namespace zavo
