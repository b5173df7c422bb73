#pragma once
// The GEDCOM twin of a PAF fixture tree: the same logical family tree written
// as a GEDCOM 5.5 file (UTF-8), so that a test can open a generated PAF file
// and its twin and compare what the program shows for each. Like the PAF
// writer it shares no code with any reader.
//
// Identifiers: individual RIN r is @I<r>@ and family MRIN m is @F<m>@; notes,
// sources and repositories are @N<n>@, @S<n>@, @R<n>@. Deleted individuals
// are left out; a deleted family is an empty FAM record, so that family
// indices stay equal to MRINs. What the given PAF layout has no field for
// (PAF 3 other events, the PAF 4 name prefix and LDS place outside PAF 4) is
// left out too, as the PAF writer leaves it out.
#include "PafFixtureWriter.h"

#include <string>

namespace kinloom::test::paf {

// version: the PAF layout (300, 400, 500) whose limits the twin keeps.
std::string WriteGedcomTwin(const PafTree& tree, int version);

// A PAF date as a GEDCOM date text: "ABT 15 MAR 1820", "1820/1821", "INFANT".
std::string GedcomDate(const PafDate& date);

} // namespace kinloom::test::paf
