// Constructions written as their layers: the walls table gets one record per
// construction, its U computed the way ČSN EN ISO 6946 computes a plane
// element of homogeneous layers,
//
//   U = 1 / (R_si + sum of d/lambda + R_se)
//
// with the surface resistances of the heat-flow direction. The source, a UTF-8
// text beside the table's own source ("Hyko_StK.Cz.layers" beside
// "Hyko_StK.Cz.csv"):
//
//   # comment lines
//   SKLADBA,<name>,<flow>,<far side>     flow: H horizontal, U upward, D downward
//                                        far side: E outdoor air, I an unheated
//                                        or other room, G ground
//   VRSTVA,<material>,<d mm>,<lambda W/(m.K)>,<density kg/m3>
//
// The layers follow their construction, from the heated side out.
#pragma once

#include <string>
#include <vector>

#include "data/generator/source_table.h"

struct Layer {
    std::string material;
    double thickness = 0;     // mm
    double conductivity = 0;  // W/(m.K)
    double density = 0;       // kg/m3
};

struct Construction {
    std::string name;  // cp1250, as the table holds it
    char flow = 'H';   // 'H', 'U', 'D'
    char farSide = 'E';  // 'E', 'I', 'G'
    std::vector<Layer> layers;
};

// Surface resistances of ČSN EN ISO 6946 [m2.K/W]: inside by the direction
// of the heat flow; outside 0.04 against outdoor air, the inside value again
// against another room (its surface is an internal one), 0 against the ground
// (the ground's own resistance is left to the ground calculation).
double InsideSurfaceResistance(char flow);
double OutsideSurfaceResistance(char flow, char farSide);

double ThermalTransmittance(const Construction& c);  // U, W/(m2.K)
double TotalThickness(const Construction& c);        // mm
double MeanDensity(const Construction& c);           // kg/m3, weighted by thickness

bool ParseConstructions(const std::string& utf8Text, std::vector<Construction>& out, std::string& error);

// Puts one record per construction in front of the table's own rows: name,
// thickness [mm] and mean volume weight [kg/m3] as whole numbers, U rounded to
// the field's decimals. The walls table's first four fields take them; a
// construction whose values do not fit is refused with its name.
bool AddConstructionRows(const std::vector<Construction>& constructions, SourceTable& table, std::string& error);

// Reads `osPath` and adds its constructions to `table`.
bool AddConstructionsFromFile(const std::string& osPath, SourceTable& table, std::string& error);
