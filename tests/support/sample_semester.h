#pragma once
// A small seminar shared by the tests of start-up, as UTF-8 texts: three
// schools, the last one dotted; three solvers with running totals 28, 9
// and 28; and a semester whose second record cannot be read.

inline const char* const kSchools =
    "GAB;Gymnázium;;Dlhá 1;Ábelová;98765\r\n"
    "ZSK;Základná škola;;Krátka 2;Košice;04001\r\n"
    ".ZS;Spojená škola;;Horná 3;Žilina;01001\r\n";
inline const char* const kSemester =
    "Ema;Abel;0;1;ema;Dlhá 5;;;;;;;5;3;-;9;0;7;-;2;4;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n"
    "Ján;Šťastný;1;2;jano;;;;;;;;-;-;-;9;-;-;-;-;-;9;9;-;-;-;-;-;-;-;-;-;0;9;-;-;-;-;-;-;-;-;-;0;9\r\n"
    "Ivan;Bors;2;3;ivan;;;;;;;;-;-;-;9;9;9;1;-;-;28;28;-;-;-;-;-;-;-;-;-;0;28;-;-;-;-;-;-;-;-;-;0;28\r\n";
inline const char* const kBadSemester =
    "Ema;Abel;0;1;ema;;;;;;;;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0;-;-;-;-;-;-;-;-;-;0;0\r\n"
    "Jo;Li;x7;1\r\n";
