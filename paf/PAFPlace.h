#pragma once
// Places of PAF events and LDS ordinances, read from the event or LDS block
// they belong to (PAFLayout.h). A PAF 3/4 event place is up to four text
// records joined with ", " and decoded; a PAF 5 place is one text record.
// An LDS place is the temple (PAF 3/4 raw, PAF 5 decoded); a PAF 4
// individual's ordinance without a temple takes the four place parts of the
// individual's extension instead.
//
// Ownership: built by its event and owned by whoever asked for it; it points
// into the collection's mapping and must not outlive the collection. Texts
// are copies.
#include "model/ABSCitation.h"
#include "model/ABSNote.h"
#include "model/ABSPlace.h"

#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WPAFCollection;

class WPAFPlace : public WABSPlace {
protected:
    WPAFPlace(const WPAFCollection& owner, const unsigned char* block);

    const WPAFCollection& Owner;
    const unsigned char* Block;
};

// The place of a vital or other event; its citations are the event's.
class WPAFVitPlace : public WPAFPlace {
public:
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    std::unique_ptr<WABSNote> GetNote() override { return nullptr; }
    virtual void LoadCitations();

protected:
    using WPAFPlace::WPAFPlace;

private:
    bool CitationsLoaded = false;
    std::vector<int> Citations;
};

class WPAF34VitPlace : public WPAFVitPlace {
public:
    WPAF34VitPlace(const WPAFCollection& owner, const unsigned char* block) : WPAFVitPlace(owner, block) {}
    std::string GetPlaceText() override;
};

class WPAF5VitPlace : public WPAFVitPlace {
public:
    WPAF5VitPlace(const WPAFCollection& owner, const unsigned char* block) : WPAFVitPlace(owner, block) {}
    std::string GetPlaceText() override;
};

// LDS places carry no citations.
class WPAFLDSPlace : public WPAFPlace {
public:
    int GetCitationCount() override { return 0; }
    std::unique_ptr<WABSCitation> GetCitation(int) override { return nullptr; }

protected:
    using WPAFPlace::WPAFPlace;
};

class WPAF34LDSPlace : public WPAFLDSPlace {
public:
    // extension: the PAF 4 individual's extension for the fallback place; none otherwise.
    WPAF34LDSPlace(const WPAFCollection& owner, const unsigned char* block, const unsigned char* extension);
    std::string GetPlaceText() override;
    std::unique_ptr<WABSNote> GetNote() override;

private:
    const unsigned char* Extension;
};

class WPAF5LDSPlace : public WPAFLDSPlace {
public:
    WPAF5LDSPlace(const WPAFCollection& owner, const unsigned char* block) : WPAFLDSPlace(owner, block) {}
    std::string GetPlaceText() override;
    std::unique_ptr<WABSNote> GetNote() override { return nullptr; }
};

// Four place-part text links from `links`: the present texts joined with ", ", then decoded.
std::string JoinPAFPlaceParts(const WPAFCollection& owner, const unsigned char* links);

} // namespace kinloom
