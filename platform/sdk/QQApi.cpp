/*
 * Answers the installed-app question from one shared flag that reset sets back to true.
 */
#include "sdk/QQApi.h"

namespace sdk {

QQApi::Control& QQApi::control() {
    static Control state;
    return state;
}

void QQApi::reset() {
    control() = Control();
}

bool QQApi::isQQInstalled() {
    return control().installed;
}

}  // namespace sdk
