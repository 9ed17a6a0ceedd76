#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devserver/Role.h"
#include "devserver/core/ActionCall.h"
#include "devserver/core/Http.h"
#include "devserver/core/PageCall.h"

namespace devserver {

enum class Generation { Old, New, Pay };
// Old actions succeed on "ErrorMessage"."ID" "0", except the three recovery actions ("MsgCode").
enum class SuccessTest { ErrorId, MsgCode };

using ActionHandler = std::function<ActionResult(ActionCall&)>;
using PageHandler = std::function<void(PageCall&, HttpResponse&)>;

struct Action {
    Generation generation = Generation::Old;
    SuccessTest test = SuccessTest::ErrorId;
    ActionHandler handler;
};

// Which handler serves a path: actions of the business API and the payment host by exact path,
// pages and other plain HTTP routes by role and path (exact, or a prefix ending in "*").
class Router {
public:
    void action(const std::string& path, Generation generation, ActionHandler handler,
                SuccessTest test = SuccessTest::ErrorId);
    void page(Role role, const std::string& path, PageHandler handler);

    const Action* findAction(Role role, const std::string& path) const;
    const PageHandler* findPage(Role role, const std::string& path) const;

private:
    struct Page {
        Role role;
        std::string path;
        PageHandler handler;
    };
    std::map<std::string, Action> actions_;
    std::vector<Page> pages_;
};

// Every handler group adds itself here (one function per group).
void addDestinationActions(Router& router);
void addSearchActions(Router& router);
void addProductDetailActions(Router& router);
void addProductPageActions(Router& router);
void addLoginActions(Router& router);
void addAccountActions(Router& router);
void addFavouriteActions(Router& router);
void addHistoryActions(Router& router);
void addTravellerActions(Router& router);
void addOrderActions(Router& router);
void addCommentActions(Router& router);
void addMessageActions(Router& router);
void addCardActions(Router& router);
void addGiftCardActions(Router& router);
void addSpecialSaleActions(Router& router);
void addPayHostActions(Router& router);
void addWeChatRoutes(Router& router);
void addBookingPages(Router& router);
void addFreeTourPages(Router& router);
void addBankPages(Router& router);
void addInfoPages(Router& router);
void addImageRoutes(Router& router);

// All of the above.
void addAllRoutes(Router& router);

}  // namespace devserver
