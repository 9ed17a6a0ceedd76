#pragma once

namespace ravo {

// Registers the interface files of the login, registration and account pages: "RVLoginVC",
// "RVLogonVC", "RVFeedBack", "RVAboutRavoVC", "RVPromistVC", "RVDyqVC" with its three cells,
// "RVMyAttentionVC" with "MyAttentionCell", and "RVSystemMessageVC" with "systemMessageCell".
void registerLoginInterfaces();

}  // namespace ravo
