/*
 * Turns a text of layered constructions into rows of the walls table. The parser builds a
 * Construction from each SKLADBA line and appends the VRSTVA lines that follow to the newest one,
 * so the order of lines carries the structure. The row builder then computes thickness, mean
 * density and U from the layers and prints them as table text. The formulas do not check their
 * input; they rely on the parser having refused numbers that are not above zero.
 */
#include "data/generator/constructions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/base/encoding.h"

namespace {

// The number must fill the whole cell: "240x" stops strtod at the 'x' and is refused, as are "inf"
// and an overflowing "1e999". `value` is written even when the result is false.
bool PositiveNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    // strtod sets errno on a range error but does not reset it on success, so an old value has to
    // be cleared first.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(value) && value > 0;
}

// Rounds to the given decimals and keeps trailing zeros, so 0.4608 with two decimals gives "0.46".
std::string Printed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

}  // namespace

double InsideSurfaceResistance(char flow)
{
    switch (flow) {
    case 'U':
        return 0.10;
    case 'D':
        return 0.17;
    default:
        return 0.13;
    }
}

// With 'I' the surface value counts on both sides: a horizontal flow gets 0.13 + 0.13 = 0.26 in
// all, against 0.13 + 0.04 = 0.17 to outdoor air.
double OutsideSurfaceResistance(char flow, char farSide)
{
    switch (farSide) {
    case 'I':
        return InsideSurfaceResistance(flow);
    case 'G':
        return 0.0;
    default:
        return 0.04;
    }
}

double ThermalTransmittance(const Construction& c)
{
    double r = InsideSurfaceResistance(c.flow) + OutsideSurfaceResistance(c.flow, c.farSide);
    // Millimetres become metres before the division. One 300 mm layer with lambda 0.15, flow 'H'
    // and far side 'E' gives 0.13 + 0.04 + 0.3 / 0.15 = 2.17, so U is about 0.46. Lambda must not
    // be zero.
    for (const Layer& l : c.layers)
        r += l.thickness / 1000.0 / l.conductivity;
    return 1.0 / r;
}

double TotalThickness(const Construction& c)
{
    double d = 0;
    for (const Layer& l : c.layers)
        d += l.thickness;
    return d;
}

// 100 mm at 20 kg/m3 and 300 mm at 800 kg/m3 give (2000 + 240000) / 400 = 605. Without any
// thickness the result is 0 instead of a division by zero.
double MeanDensity(const Construction& c)
{
    double mass = 0;
    for (const Layer& l : c.layers)
        mass += l.thickness * l.density;
    const double d = TotalThickness(c);
    return d > 0 ? mass / d : 0;
}

// On failure `out` may hold the constructions read so far, so it is to be used only after true. A
// text without any construction succeeds with an empty list.
bool ParseConstructions(const std::string& utf8Text, std::vector<Construction>& out, std::string& error)
{
    out.clear();
    std::istringstream in(utf8Text);
    std::string line;
    int number = 0;
    int started = 0;  // line of the construction being read
    // A construction is known to be complete only when the next one starts or the text ends, so
    // this check runs at both places. It reports the line of the SKLADBA, not the line where the
    // lack was noticed.
    auto finished = [&]() {
        if (!out.empty() && out.back().layers.empty()) {
            error = AtLine(started, "construction \"" + Cp1250ToUtf8(out.back().name) + "\" has no layers");
            return false;
        }
        return true;
    };
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so that messages give the line an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> cells;
        if (!SplitCsvLine(line, cells)) {
            error = AtLine(number, "unterminated quote");
            return false;
        }
        if (cells[0] == "SKLADBA") {
            if (cells.size() != 4) {
                error = AtLine(number, "SKLADBA takes a name, a heat-flow direction and a far side");
                return false;
            }
            if (!finished())
                return false;
            Construction c;
            if (!SourceText(cells[1], c.name, number, error))
                return false;
            if (c.name.empty()) {
                error = AtLine(number, "a construction needs a name");
                return false;
            }
            if (cells[2] != "H" && cells[2] != "U" && cells[2] != "D") {
                error = AtLine(number, "heat-flow direction must be H, U or D");
                return false;
            }
            if (cells[3] != "E" && cells[3] != "I" && cells[3] != "G") {
                error = AtLine(number, "far side must be E, I or G");
                return false;
            }
            c.flow = cells[2][0];
            c.farSide = cells[3][0];
            out.push_back(c);
            started = number;
        } else if (cells[0] == "VRSTVA") {
            if (out.empty()) {
                error = AtLine(number, "a layer before any construction");
                return false;
            }
            if (cells.size() != 5) {
                error = AtLine(number, "VRSTVA takes a material, d [mm], lambda and density");
                return false;
            }
            Layer l;
            if (!SourceText(cells[1], l.material, number, error))
                return false;
            if (!PositiveNumber(cells[2], l.thickness) || !PositiveNumber(cells[3], l.conductivity) ||
                !PositiveNumber(cells[4], l.density)) {
                error = AtLine(number, "thickness, lambda and density must be numbers above zero");
                return false;
            }
            out.back().layers.push_back(l);
        } else {
            error = AtLine(number, "a line must begin with SKLADBA or VRSTVA");
            return false;
        }
    }
    return finished();
}

bool AddConstructionRows(const std::vector<Construction>& constructions, SourceTable& table, std::string& error)
{
    // Checked before any row is built, because the code below indexes the first four fields and
    // takes the decimals of U from the fourth.
    if (table.fields.size() < 4 || table.fields[0].type != 'C' || table.fields[3].type != 'N') {
        error = "the walls table needs a text name and a numeric U as its first and fourth fields";
        return false;
    }
    std::vector<std::vector<std::string>> rows;
    for (const Construction& c : constructions) {
        // Cells beyond the fourth stay empty, but the row still has one cell for each field.
        std::vector<std::string> row(table.fields.size());
        row[0] = c.name;
        row[1] = Printed(TotalThickness(c), 0);
        row[2] = Printed(MeanDensity(c), 0);
        row[3] = Printed(ThermalTransmittance(c), table.fields[3].decimals);
        for (size_t i = 0; i < 4; ++i) {
            // Lengths are compared in bytes, which equal characters in cp1250. "0.46" needs a
            // field of at least 4.
            if (int(row[i].size()) > table.fields[i].length) {
                error = "construction \"" + Cp1250ToUtf8(c.name) + "\": \"" + Cp1250ToUtf8(row[i]) +
                        "\" does not fit field " + table.fields[i].name;
                return false;
            }
        }
        rows.push_back(row);
    }
    // Rows are inserted only after the last construction has passed, so a refusal leaves the table
    // as it was. They keep the order of the source.
    table.rows.insert(table.rows.begin(), rows.begin(), rows.end());
    return true;
}

bool AddConstructionsFromFile(const std::string& osPath, SourceTable& table, std::string& error)
{
    std::string text;
    if (!ReadSourceFile(osPath, text, error))
        return false;
    std::vector<Construction> constructions;
    if (!ParseConstructions(text, constructions, error) ||
        !AddConstructionRows(constructions, table, error)) {
        error = osPath + ": " + error;
        return false;
    }
    return true;
}
