#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "model/RVOrderSonList.h"

namespace ravo {

// The detail of one order, with its sub-orders when it is paid in parts.
struct RVOrderDetail {
    std::optional<std::string> CanCCB_M;
    // "Y" when the order may be cancelled.
    std::optional<std::string> CanCancel;
    // "Y" when the order may be commented.
    std::optional<std::string> CanComment;
    std::optional<std::string> Child;
    std::optional<std::string> GoDate;
    std::optional<std::string> InvokeMothed;
    std::optional<std::string> OrderCode;
    std::optional<std::string> OrderID;
    std::optional<std::string> OrderPhone;
    std::optional<std::string> OrderProcess;
    // The sub-orders in reply order, values unconverted.
    std::vector<RVOrderSonList> OrderSonList;
    std::optional<std::string> OrderStatus;
    std::optional<std::string> OrderStatusCode;
    std::optional<std::string> OrderUserName;
    std::optional<std::string> Person;
    std::optional<std::string> PrepayMent;
    std::optional<std::string> ProductID;
    std::optional<std::string> ProductName;
    std::optional<std::string> ProductURL;
    std::optional<std::string> Safety;
    std::optional<std::string> SmallImageUrls;
    std::optional<std::string> StartCity;
    std::optional<std::string> RavoTravelClassID;

    static RVOrderDetail orderDetailWithDict(const nlohmann::json& dict);

    // False only when the order reads as owing nothing: an amount due that reads zero and no
    // sub-order unpaid (a paid, travelled or cancelled order). A missing or unreadable amount may
    // still be owed.
    bool hasMoneyDue() const;
};

}  // namespace ravo
