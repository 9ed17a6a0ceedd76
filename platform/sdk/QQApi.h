#pragma once

namespace sdk {

// Stand-in for the QQ SDK's installed-app test. Main thread only.
class QQApi {
public:
    struct Control {
        bool installed = true;
    };

    static Control& control();
    static void reset();

    static bool isQQInstalled();
};

}  // namespace sdk
