// The coefficient tables of ČSN EN 1264 as the design holds them. Axes are
// ascending; 2-D tables are held row by row as the standard prints them.
#pragma once

namespace en1264 {

// Axes.
extern const double OSA_R_B[4];       // R_λ,B [m²K/W]
extern const double OSA_T8[8];        // T [m], kinds A and C
extern const double OSA_T10[10];      // T [m], n_G of kinds A and C
extern const double OSA_T9[9];        // T [m], kind B
extern const double OSA_SU[5];        // s_u [m]
extern const double OSA_SU_LAMBDA[8]; // s_u/λ_u [m²K/W]
extern const double OSA_K_WL[15];     // K_WL, B_G and n_G of kind B
extern const double OSA_D[5];         // D [m]
extern const double OSA_K_WL_HORNI[6];  // K_WL 0.5 … 1, upper range of a_WL
extern const double OSA_K_WL_DOLNI[6];  // K_WL 0 … 0.5, lower range of a_WL

// Kinds A and C.
extern const double A_T[4];           // by R_λ,B
extern const double A_U[8][4];        // rows T, columns R_λ,B
extern const double A_D[8][4];        // rows T, columns R_λ,B
extern const double B_G[8][5];        // rows T, columns s_u
extern const double N_G[10][5];       // rows T (ten nodes), columns s_u

// Kind B.
extern const double A_T_B[8];         // by s_u/λ_u
extern const double B_U[9];           // by T
extern const double A_K[9];           // by T
extern const double B_G_B[9][15];     // rows T, columns K_WL
extern const double N_G_B[9][15];     // rows T, columns K_WL
extern const double A_WL_NEKONECNO[9];   // by T
extern const double A_WL_HORNI[9][6];    // rows T, columns K_WL 0.5 … 1
extern const double A_WL_DOLNI[6][9][5]; // K_WL 0 … 0.5, rows T, columns D

}  // namespace en1264
