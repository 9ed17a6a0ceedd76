#pragma once

#include <string>

#include "api/RVBusinessNetwork.h"

namespace ravo {

// Base of the service objects that screens hold. A service owns one business network client and
// sends its requests through it: for an old-generation action it marks the client just before the
// call (the mark applies to that one request), it reads the session values it adds from RVClient
// at the moment of the call, and it hands the caller's blocks on, so results and failures arrive
// exactly as the client delivers them. Nothing is checked before sending (sign-in, reachability
// and arguments are the screens' business). Main thread only.
class RVBSService {
public:
    using SuccessBlock = RVBusinessNetwork::SuccessBlock;
    using FailedBlock = RVBusinessNetwork::FailedBlock;
    template <class... Values>
    using ValuesBlock = RVBusinessNetwork::ValuesBlock<Values...>;

    RVBSService() = default;
    virtual ~RVBSService() = default;
    // A service is shared by the screens of one flow, never copied.
    RVBSService(const RVBSService&) = delete;
    RVBSService& operator=(const RVBSService&) = delete;

    RVBusinessNetwork network;

protected:
    // The client, marked so that the next request it sends travels in the old generation.
    RVBusinessNetwork& oldInterface();
    // The client, marked so that the next request travels in the new generation.
    RVBusinessNetwork& newInterface();

    // The session's user id and token as the actions take them ("" when signed out, which
    // leaves the key out of the request).
    static std::string sessionUserID();
    static std::string sessionToken();
};

}  // namespace ravo
