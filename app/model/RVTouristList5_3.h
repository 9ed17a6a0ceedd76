#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ravo {

// One saved frequent traveller, with the tick of the traveller chooser.
struct RVTouristList5_3 {
    // "0" for a traveller not yet saved.
    std::optional<std::string> Id;
    // "0" adult, "3" child.
    std::optional<std::string> PersonType;
    std::optional<std::string> Type;
    std::optional<std::string> UserBirthTime;
    std::optional<std::string> UserID;
    std::optional<std::string> UserPaper;
    std::optional<std::string> UserPaperID;
    std::optional<std::string> UserPhone;
    std::optional<std::string> UserName;
    // "1" male, "0" female.
    std::optional<std::string> UserSex;
    // "1" for the domestic list, else outbound.
    std::optional<std::string> IsChina;
    std::optional<std::string> UserNational;
    std::optional<std::string> UserPaperUseTime;
    bool isSelected = false;

    static RVTouristList5_3 tourListWithDict(const nlohmann::json& dict);
    // The travellers of a "TouristUpdate" reply content (an array). Only the listing
    // request (type 0) hands them back; adding, changing and deleting give an empty list.
    static std::vector<RVTouristList5_3> tourListWithContent(const nlohmann::json& content,
                                                             std::uint64_t type);
};

// Traveller records shared between the screens that show, edit and choose them, so a change or
// a mark made on one screen is the record every other holds.
using RVTouristRecords = std::vector<std::shared_ptr<RVTouristList5_3>>;
// The object of the notification "AddTours": its "TourList" holds the chosen records.
using RVTourListDictionary = std::map<std::string, RVTouristRecords>;

}  // namespace ravo
