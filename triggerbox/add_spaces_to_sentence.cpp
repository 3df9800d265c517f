/*
 * Puts spaces into a run-together name, so that "OpenDoor" becomes "Open Door". The text is first
 * cut into letters, each with a code for the case test and its own bytes for the output, so
 * multi-byte letters are copied whole. Each space is decided from the neighbouring letters of the
 * input, not from the result built so far.
 */
#include "triggerbox/quillon.h"

#include <cstdint>
#include <vector>

namespace Quillon {

namespace {

struct Letter {
    std::uint32_t code;
    // A view into the text given to LettersOf, so that text must outlive the letters.
    std::string_view bytes;
};

// The letters of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<Letter> LettersOf(std::string_view text) {
    std::vector<Letter> letters;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The top bits of the lead byte give the length: 110 means two bytes, 1110 three and 11110
        // four. Anything else, such as a stray continuation byte, is taken as one.
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 1;
        std::uint32_t code = length == 1 ? lead : lead & (0x3Fu >> length);
        std::size_t used = 1;
        for (; used < length && at + used < text.size(); ++used) {
            const auto next = static_cast<unsigned char>(text[at + used]);
            if (next >> 6 != 0x2) {
                break;
            }
            code = code << 6 | (next & 0x3Fu);
        }
        // The sequence was cut short or broken. Only the lead byte is used up, so the next round
        // starts at the byte after it and no input is lost.
        if (used != length) {
            code = lead;
            used = 1;
        }
        letters.push_back({code, text.substr(at, used)});
        at += used;
    }
    return letters;
}

// Upper-case letters of the Latin, Greek and Cyrillic alphabets.
bool IsUpper(std::uint32_t code) {
    if (code < 0x80) {
        return code >= 'A' && code <= 'Z';
    }
    if (code >= 0xC0 && code <= 0xDE) {
        // 0xD7 is the multiplication sign, which sits among the capitals.
        return code != 0xD7;
    }
    // Latin Extended-A: pairs of an upper- and a lower-case letter, in runs of either parity.
    if ((code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177)) {
        // Here the even code is the capital: 0x100 is upper case and 0x101 its lower case. In the
        // runs below it is the odd one.
        return code % 2 == 0;
    }
    if ((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E)) {
        return code % 2 == 1;
    }
    // The lower case of this letter is 0xFF, outside the block, so it fits neither run.
    if (code == 0x178) {
        return true;
    }
    return (code >= 0x391 && code <= 0x3AB && code != 0x3A2) || (code >= 0x400 && code <= 0x42F);
}

} // namespace

std::string Quillon::AddSpacesToSentence(const std::string& text, bool preserveAcronyms) {
    if (text.empty()) {
        return {};
    }
    const std::vector<Letter> letters = LettersOf(text);
    std::string result;
    // At most one space is added per letter, and a letter has at least one byte, so twice the size
    // always suffices.
    result.reserve(text.size() * 2);
    result += letters[0].bytes;
    for (std::size_t i = 1; i < letters.size(); ++i) {
        if (IsUpper(letters[i].code)) {
            const std::uint32_t before = letters[i - 1].code;
            const bool afterLowerOrOther = before != ' ' && !IsUpper(before);
            // The last capital of a run starts the next word when a non-capital follows: in
            // "HTTPServer" the S comes after P and before e, giving "HTTP Server". Without the
            // flag the run stays joined.
            const bool endsAcronym = preserveAcronyms && IsUpper(before) &&
                                     i + 1 < letters.size() && !IsUpper(letters[i + 1].code);
            if (afterLowerOrOther || endsAcronym) {
                result += ' ';
            }
        }
        result += letters[i].bytes;
    }
    return result;
}

} // namespace Quillon
