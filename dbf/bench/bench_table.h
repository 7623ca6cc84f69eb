// The benchmark's table: its fields and the rows it writes over and over.
// The table library's tests format every one of these values as well.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace dbfbench {

struct Field {
    const char *name;
    char type;
    int length;
    int decimals;
};

inline const std::vector<Field> &fields()
{
    static const std::vector<Field> list = {
        {"CISLO", 'N', 6, 0},   {"NAZEV", 'C', 30, 0}, {"POPIS", 'C', 40, 0}, {"TEPLOTA", 'N', 5, 1},
        {"PLOCHA", 'N', 8, 2},  {"OBJEM", 'N', 9, 2},  {"ZTRATA", 'N', 10, 1}, {"DATUM", 'D', 8, 0},
        {"ANO", 'L', 1, 0},     {"KOD", 'C', 5, 0},    {"VYKON", 'N', 8, 0},  {"POZN", 'C', 20, 0},
    };
    return list;
}

// A few hundred different rows, cycled, so that the caller's own work of
// making values does not count in the figures.
inline std::vector<std::vector<std::string>> rows()
{
    static const char *names[] = {"Kuchyně", "Obývací pokoj", "Ložnice", "Koupelna", "Chodba", "Pracovna"};
    std::vector<std::vector<std::string>> rows;
    char text[64];
    for (int k = 0; k < 997; ++k) {
        std::vector<std::string> row;
        row.push_back(std::to_string(k + 1));
        row.push_back(names[k % 6]);
        row.push_back(std::string("Místnost č. ") + std::to_string(k) + " ve 2. podlaží");
        snprintf(text, sizeof text, "%.1f", 15.0 + (k % 10));
        row.push_back(text);
        snprintf(text, sizeof text, "%.2f", 5.0 + k * 0.37);
        row.push_back(text);
        snprintf(text, sizeof text, "%.2f", 12.5 + k * 1.11);
        row.push_back(text);
        snprintf(text, sizeof text, "%.1f", 300.0 + k * 2.5);
        row.push_back(text);
        snprintf(text, sizeof text, "2026%02d%02d", 1 + k % 12, 1 + k % 28);
        row.push_back(text);
        row.push_back(k % 3 ? "T" : "F");
        row.push_back(k % 2 ? "SO" : "OZ");
        row.push_back(std::to_string(k * 13 % 100000));
        row.push_back(k % 5 ? "" : "poznámka");
        rows.push_back(row);
    }
    return rows;
}

} // namespace dbfbench
