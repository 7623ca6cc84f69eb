#include "data/generator/source_table.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/base/encoding.h"

namespace {

bool ParseInt(const std::string& text, int& value)
{
    if (text.empty())
        return false;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

bool ParseField(const std::string& cell, SourceField& field, std::string& why)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(cell);
    while (std::getline(in, part, ':'))
        parts.push_back(part);
    if (parts.size() != 4) {
        why = "field \"" + cell + "\" is not NAME:TYPE:LENGTH:DECIMALS";
        return false;
    }
    field.name = parts[0];
    if (field.name.empty() || field.name.size() > 10) {
        why = "field name \"" + field.name + "\" must have 1 to 10 characters";
        return false;
    }
    for (char c : field.name) {
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_')) {
            why = "field name \"" + field.name + "\" may hold only A-Z, 0-9 and _";
            return false;
        }
    }
    if (parts[1] != "C" && parts[1] != "N") {
        why = "field " + field.name + ": type must be C or N";
        return false;
    }
    field.type = parts[1][0];
    if (!ParseInt(parts[2], field.length) || field.length < 1 || field.length > kLongestPortableField) {
        why = "field " + field.name + ": length must be 1 to " + std::to_string(kLongestPortableField);
        return false;
    }
    if (!ParseInt(parts[3], field.decimals) || (field.type == 'C' && field.decimals != 0) ||
        (field.type == 'N' && field.decimals > 0 && field.decimals > field.length - 2)) {
        why = "field " + field.name + ": bad decimals";
        return false;
    }
    return true;
}

// A number as the source writes it: optional minus, digits, optional point
// and digits. It must fit its field when printed with the field's decimals.
bool CheckNumber(const std::string& text, const SourceField& field, std::string& why)
{
    if (text.empty())
        return true;
    size_t i = text[0] == '-' ? 1 : 0;
    size_t digits = 0, point = 0;
    for (; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i])))
            ++digits;
        else if (text[i] == '.' && !point)
            point = i;
        else
            break;
    }
    if (i != text.size() || digits == 0) {
        why = "\"" + text + "\" is no number (write a point as the decimal mark)";
        return false;
    }
    if (point && int(text.size() - point - 1) > field.decimals) {
        why = "\"" + text + "\" has more decimals than field " + field.name;
        return false;
    }
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    char printed[64];
    const int n = std::snprintf(printed, sizeof printed, "%.*f", field.decimals, value);
    if (errno != 0 || n < 0 || n > field.length) {
        why = "\"" + text + "\" does not fit field " + field.name;
        return false;
    }
    return true;
}

}  // namespace

std::string AtLine(int line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

bool SourceText(const std::string& utf8, std::string& text, int line, std::string& error)
{
    text = Utf8ToCp1250(utf8);
    if (Cp1250ToUtf8(text) != utf8) {
        error = AtLine(line, "\"" + utf8 + "\" has a character outside code page 1250");
        return false;
    }
    return true;
}

bool SplitCsvLine(const std::string& line, std::vector<std::string>& cells)
{
    cells.clear();
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell.push_back('"');
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell.push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell.push_back(c);
        }
    }
    cells.push_back(cell);
    return !quoted;
}

int RecordLength(const SourceTable& table)
{
    int length = 1;
    for (const SourceField& f : table.fields)
        length += f.length;
    return length;
}

bool ParseSourceTable(const std::string& utf8Text, SourceTable& table, std::string& error)
{
    table = SourceTable();
    std::istringstream in(utf8Text);
    std::string line;
    int number = 0;
    bool haveHeader = false;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!haveHeader && !line.empty() && line[0] == '#') {
            table.comments.push_back(line.substr(1));
            continue;
        }
        if (line.empty())
            continue;
        std::vector<std::string> cells;
        if (!SplitCsvLine(line, cells)) {
            error = AtLine(number, "unterminated quote");
            return false;
        }
        if (!haveHeader) {
            for (const std::string& cell : cells) {
                SourceField field;
                std::string why;
                if (!ParseField(cell, field, why)) {
                    error = AtLine(number, why);
                    return false;
                }
                for (const SourceField& other : table.fields) {
                    if (other.name == field.name) {
                        error = AtLine(number, "field " + field.name + " appears twice");
                        return false;
                    }
                }
                table.fields.push_back(field);
            }
            haveHeader = true;
            if (RecordLength(table) > kLongestPortableRecord) {
                error = AtLine(number, "the record is longer than " + std::to_string(kLongestPortableRecord) + " bytes");
                return false;
            }
            continue;
        }
        if (cells.size() != table.fields.size()) {
            error = AtLine(number, std::to_string(cells.size()) + " values for " + std::to_string(table.fields.size()) +
                                   " fields");
            return false;
        }
        std::vector<std::string> row;
        for (size_t i = 0; i < cells.size(); ++i) {
            const SourceField& field = table.fields[i];
            std::string why;
            if (field.type == 'N') {
                if (!CheckNumber(cells[i], field, why)) {
                    error = AtLine(number, why);
                    return false;
                }
                row.push_back(cells[i]);
                continue;
            }
            // Texts are held as the programs hold them: cp1250, one byte a
            // letter, so the field length counts letters.
            std::string text;
            if (!SourceText(cells[i], text, number, error))
                return false;
            if (int(text.size()) > field.length) {
                error = AtLine(number, "\"" + cells[i] + "\" is longer than field " + field.name + " (" +
                                       std::to_string(field.length) + ")");
                return false;
            }
            row.push_back(text);
        }
        table.rows.push_back(row);
    }
    if (!haveHeader) {
        error = "no header line";
        return false;
    }
    return true;
}

bool ReadSourceFile(const std::string& osPath, std::string& text, std::string& error)
{
    std::ifstream in(osPath, std::ios::binary);
    if (!in) {
        error = "cannot read " + osPath;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

bool ReadSourceTable(const std::string& osPath, SourceTable& table, std::string& error)
{
    std::string text;
    if (!ReadSourceFile(osPath, text, error))
        return false;
    if (!ParseSourceTable(text, table, error)) {
        error = osPath + ": " + error;
        return false;
    }
    return true;
}
