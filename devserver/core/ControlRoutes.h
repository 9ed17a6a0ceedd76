#pragma once

#include "devserver/core/FaultTable.h"
#include "devserver/core/Http.h"
#include "devserver/core/RequestJournal.h"

namespace devserver {

inline constexpr const char* kControlPrefix = "/__devserver/";

// The stand-alone program's control path, for peers on loopback only, refusing requests whose
// "Origin" is not the server's own and POSTs that are not "application/json":
//   POST   /__devserver/faults    {"path": "/Api/...", "status": 500, "body": "...", "delay": 11,
//                                  "payload": {...the action's fields...},
//                                  "wrongKey": true, "truncateContent": 10, "truncateBody": 20,
//                                  "dropAfter": 0, "dripInterval": 3, "dripFor": 20,
//                                  "redirect": "/elsewhere", "first": 1, "times": 1}
//   DELETE /__devserver/faults    clears every rule
//   GET    /__devserver/requests  what arrived, as JSON
void serveControl(const HttpRequest& request, HttpResponse& response, FaultTable& faults,
                  RequestJournal& journal);

}  // namespace devserver
