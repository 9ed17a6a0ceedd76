/*
 * Computes the key rectangles for the current client and turns a pressed key into typing or a
 * change of page. `keys` chooses between a fixed pad and the letter or symbol page, `keyAt` finds
 * the key under a point, and `press` acts on it. Page and shift are global state, so after `press`
 * the keys must be computed again to show the change. `Keyboard` calls `reset` when it shows or
 * hides, which keeps one field's page from carrying over to the next.
 */
#include "kit/KeyboardLayout.h"

#include <cctype>

#include "kit/Keyboard.h"
#include "kit/Responder.h"
#include "kit/TextInput.h"

namespace kit {

namespace {

bool gShifted = false;
bool gDigits = false;

// Each byte becomes one key in `characterRow`, so these rows must stay plain ASCII.
const char* const kLetters[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
const char* const kSymbols[] = {"1234567890", "-/:;()$&@\"", ".,?!'"};
constexpr const char* kDelete = "⌫";

// A pad's rows of keys, all as wide; "" leaves a gap.
using Pad = std::vector<std::vector<std::string>>;

// The pad of a keyboard type, or none for the types typed on letters.
const Pad* padOf(KeyboardType type) {
    // Rows must be as long as the first one, since it sets the key width; the empty string holds a
    // place without making a key.
    static const Pad number = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"", "0", kDelete}};
    static const Pad decimal = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {".", "0", kDelete}};
    static const Pad phone = {
        {"1", "2", "3", "+"}, {"4", "5", "6", ""}, {"7", "8", "9", ""}, {"*", "0", "#", kDelete}};
    switch (type) {
        case KeyboardType::NumberPad:
            return &number;
        case KeyboardType::DecimalPad:
            return &decimal;
        case KeyboardType::PhonePad:
        case KeyboardType::NamePhonePad:
            return &phone;
        default:
            return nullptr;
    }
}

KeyboardType clientKeyboardType() {
    // The shared pointer is kept in a local so that the input stays alive while its traits are
    // read.
    const auto client = Keyboard::client();
    const auto* input = dynamic_cast<const TextInput*>(client.get());
    return input ? input->traits().keyboardType : KeyboardType::Default;
}

void padKeys(std::vector<KeyboardLayout::Key>& keys, const Pad& pad, const Rect& keyboard) {
    // A key takes its column less 3 points on either side. On a 320-point keyboard the phone pad's
    // four columns are 80 wide, so its keys are 74 wide and start at 3, 83, 163 and 243.
    const double pitch = keyboard.width() / static_cast<double>(pad.front().size());
    for (std::size_t row = 0; row < pad.size(); ++row) {
        for (std::size_t column = 0; column < pad[row].size(); ++column) {
            const std::string& label = pad[row][column];
            if (label.empty()) continue;
            keys.push_back({label == kDelete ? KeyboardLayout::Kind::Delete : KeyboardLayout::Kind::Character,
                            label,
                            Rect(keyboard.x() + pitch * static_cast<double>(column) + 3,
                                 keyboard.y() + 10 + static_cast<double>(row) * KeyboardLayout::kRowHeight,
                                 pitch - 6, KeyboardLayout::kKeyHeight)});
        }
    }
}

// One row of character keys across `width`, centred, each a tenth of the keyboard wide.
void characterRow(std::vector<KeyboardLayout::Key>& keys, const std::string& row, const Rect& keyboard,
                  int index, bool capitals) {
    const double pitch = keyboard.width() / 10;
    // Shorter rows are centred. At 320 points the pitch is 32, so nine letters start at (320 -
    // 288) / 2 = 16 and seven at 48, which leaves room for shift and delete beside the third row.
    const double start = keyboard.x() + (keyboard.width() - pitch * static_cast<double>(row.size())) / 2;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const char c = row[i];
        // The cast to unsigned char is needed because `toupper` is undefined for negative values.
        std::string label(1, capitals ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c);
        keys.push_back({KeyboardLayout::Kind::Character, label,
                        Rect(start + pitch * static_cast<double>(i) + 3,
                             keyboard.y() + 10 + index * KeyboardLayout::kRowHeight, pitch - 6,
                             KeyboardLayout::kKeyHeight)});
    }
}

}  // namespace

std::vector<KeyboardLayout::Key> KeyboardLayout::keys(const Rect& keyboard) {
    std::vector<Key> keys;
    // Pads have no shift, page switch, space or return, so the page state does not matter for
    // them.
    if (const Pad* pad = padOf(clientKeyboardType())) {
        padKeys(keys, *pad, keyboard);
        return keys;
    }
    const auto& rows = gDigits ? kSymbols : kLetters;
    for (int row = 0; row < 3; ++row) characterRow(keys, rows[row], keyboard, row, gShifted && !gDigits);
    const double pitch = keyboard.width() / 10;
    const double third = keyboard.y() + 10 + 2 * kRowHeight;
    // At 320 points this is 41.6: shift spans 3 to 38.6 and delete 281.4 to 317, clear of the
    // seven letters between 48 and 272.
    const double wide = pitch * 1.3;
    if (!gDigits) keys.push_back({Kind::Shift, "⇧", Rect(keyboard.x() + 3, third, wide - 6, kKeyHeight)});
    keys.push_back({Kind::Delete, kDelete, Rect(keyboard.maxX() - wide + 3, third, wide - 6, kKeyHeight)});
    // The fourth row starts 172 points down and its keys are 40 high, ending at 212 within the
    // keyboard's 216.
    const double bottom = keyboard.y() + 10 + 3 * kRowHeight;
    keys.push_back({Kind::Switch, gDigits ? "ABC" : "123",
                    Rect(keyboard.x() + 3, bottom, keyboard.width() * 0.22 - 6, 40)});
    keys.push_back({Kind::Space, "空格",
                    Rect(keyboard.x() + keyboard.width() * 0.25, bottom, keyboard.width() * 0.5, 40)});
    keys.push_back({Kind::Return, "",
                    Rect(keyboard.x() + keyboard.width() * 0.77, bottom, keyboard.width() * 0.21, 40)});
    return keys;
}

// The result points into `keys`, so it is valid as long as that vector lives unchanged. Null means
// the point hit no key.
const KeyboardLayout::Key* KeyboardLayout::keyAt(const std::vector<Key>& keys, Point point) {
    for (const Key& key : keys) {
        // A touch between two caps goes to the nearer one: each key takes half the gap around it.
        if (key.frame.insetBy(-3, -6).contains(point)) return &key;
    }
    return nullptr;
}

void KeyboardLayout::press(const Key& key) {
    switch (key.kind) {
        case Kind::Character:
            Keyboard::type(key.label);
            // Shift lasts for one character; space and delete leave it on.
            gShifted = false;
            break;
        case Kind::Shift:
            gShifted = !gShifted;
            break;
        case Kind::Delete:
            Keyboard::deleteBackward();
            break;
        case Kind::Switch:
            gDigits = !gDigits;
            // Shift has no effect on the symbol page, so it is cleared here rather than coming
            // back with the letters.
            gShifted = false;
            break;
        case Kind::Space:
            Keyboard::type(" ");
            break;
        case Kind::Return:
            Keyboard::pressReturn();
            break;
    }
}

bool KeyboardLayout::isShifted() {
    return gShifted;
}

bool KeyboardLayout::showsDigits() {
    return gDigits;
}

void KeyboardLayout::reset(KeyboardType type) {
    gShifted = false;
    gDigits = type == KeyboardType::NumbersAndPunctuation;
}

}  // namespace kit
