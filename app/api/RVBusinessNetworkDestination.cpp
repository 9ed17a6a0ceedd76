// Destination and keyword actions of RVBusinessNetwork.

#include "api/ActionBody.h"
#include "foundation/JsonRead.h"
#include "model/RVDestination.h"
#include "model/RVHotPoint5_3.h"
#include "model/RVHotWithCheapProduct5_3.h"
#include "model/RVPreDestination.h"

namespace ravo {

// Asks the server for destination groups, for suggested keywords, and for hot keywords together
// with special-price products, and turns each reply into model lists or kept JSON values. Each
// method fills an ActionBody, posts it through postWithAction and returns; a completion built with
// a SuccessTest later picks the success lambda or the failure block. None of them sets
// isOldInterface, so the value the client holds at the call decides the request's generation, and
// it has to suit the reply accessor the lambda reads.
void RVBusinessNetwork::getDestinationWithWidth(const std::string& Width, const std::string& NavLinkID,
                                                const std::string& RavoTravelClassID,
                                                const std::string& SavDate,
                                                ValuesBlock<std::vector<RVPreDestination>> success,
                                                FailedBlock failed) {
    ActionBody body;
    body.text("Width", Width).text("NavLinkID", NavLinkID).text("RavoTravelClassID", RavoTravelClassID);
    // An empty SavDate leaves the key out of the body rather than sending an empty text.
    body.text("SavDate", SavDate);
    postWithAction(
        "/Api/MobileProduct520/GetDestinationClass", body.params(),
        completion(
            SuccessTest::MC1000,
            [success](const RVHttpResponse& response) {
                // Calling an empty std::function throws, so an absent block ends the handling
                // before any parsing.
                if (!success) return;
                std::vector<RVPreDestination> groups;
                for (const auto* element : jsonElements(jsonField(response.data(), "DestinationClass"))) {
                    RVPreDestination group = RVPreDestination::destinationWithDict(*element);
                    // The nested destinations are converted separately and assigned over the
                    // group's own list, so this must follow destinationWithDict.
                    group.DestinationDTO =
                        listOf(jsonField(*element, "DestinationDTO"), RVDestination::destinationWithDict);
                    groups.push_back(std::move(group));
                }
                success(groups);
            },
            std::move(failed)));
}

void RVBusinessNetwork::getSearchHotWithTravelClassID(const std::string& TravelClassID,
                                                      ValuesBlock<std::vector<JsonValue>> success,
                                                      FailedBlock failed) {
    ActionBody body;
    body.text("TravelClassID", TravelClassID);
    postWithAction(
        "/Api/MobileProduct450/GetSearchRecommendKeyWords", body.params(),
        completion(
            SuccessTest::ID,
            [success](const RVHttpResponse& response) {
                if (!success) return;
                std::vector<JsonValue> keywords;
                // One entry is added per element, in reply order and with duplicates kept: three
                // elements give three keywords.
                for (const auto* element : jsonElements(jsonField(response.oldReply(), "KeyWords")))
                    keywords.push_back(keepJson(jsonField(*element, "KeyWord")));
                success(keywords);
            },
            std::move(failed)));
}

void RVBusinessNetwork::getSearchHotWithStartIndex(
    std::uint64_t StartIndex, std::uint64_t Count,
    ValuesBlock<std::vector<RVHotPoint5_3>, std::vector<RVHotWithCheapProduct5_3>> success,
    FailedBlock failed) {
    ActionBody body;
    // Only -1 counts as unset, so a first page with StartIndex 0 still sends its key.
    body.number("StartIndex", StartIndex).number("Count", Count);
    postWithAction("/Api/MobileProduct530/GetCheapProductListAddHotSearch", body.params(),
                   completion(
                       SuccessTest::MC1000,
                       [success](const RVHttpResponse& response) {
                           if (!success) return;
                           const auto& data = response.data();
                           auto products = listOf(jsonField(jsonField(data, "SpecialCheap"), "Product"),
                                                  RVHotWithCheapProduct5_3::productWithDict);
                           auto keywords = listOf(jsonField(jsonField(data, "HotSearch"), "KeyWords"),
                                                  RVHotPoint5_3::hotWithDict);
                           // Keywords go first although products are read first; this order must
                           // match the ValuesBlock's type list.
                           success(keywords, products);
                       },
                       std::move(failed)));
}

}  // namespace ravo
