#pragma once

namespace ravo {

// The customer-service call that product, booking and account screens offer: a bottom sheet with
// the one entry "拨打电话（<hotline>）"; choosing it dials "tel://" and the hotline's digits on an
// "iPhone", and on any other device model shows the alert "客服电话为: <hotline>" /
// "本设备不支持电话功能" / "我知道了". Cancelling the sheet does nothing.
void showCallSheet();

// What choosing the entry does, without the sheet.
void callHotline();

}  // namespace ravo
