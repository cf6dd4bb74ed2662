#pragma once

#include <QTest>

#include <iterator>

// Phrases of the reading's paragraphs that were reworded: the words now said,
// the words no longer said, and a birth date whose reading shows them. The
// reading window, the report view and orvalith-report are each checked row by
// row against this table.

struct WordMend {
    const char* name;
    int day;
    const char* month;
    const char* control; // the reading window's control that shows the paragraph
    const char* reportLabel; // the report line the paragraph follows
    const char* newWords;
    const char* oldWords;
};

inline constexpr WordMend kWordMends[] = {
    { "Michael: the scales, then the sword", 10, "January", "txtTwoAngelDesc", "About Your Archangel :- ",
        "he bears the scales of judgement and the sword that overcame the dragon.",
        "the sword that overcame the dragon and the scales" },
    { "Cancer path: first sentence split", 1, "July", "lblPathDecs", "Path Of Cheth :- ",
        "related to home, the shelter of the soul. It joins Binah to Gevurah under the letter Cheth",
        "the shelter of the soul, joining Binah" },
    { "Cancer path: no second walls", 1, "July", "lblPathDecs", "Path Of Cheth :- ",
        "how to hold our feelings within firm bounds, and", "within firm walls" },
    { "Gabriel: the Hebrew, not the name again", 1, "December", "txtTwoAngelDesc", "About Your Archangel :- ",
        "Strictly, though, its Hebrew reads 'Strength of God';", "Strictly, though, the name means" },
    { "Capricorn portrait: two subjects hide", 10, "January", "lblSunSignDesc", "SunSignName :- ",
        "behind your serious manner hide a dry sense of humour and a loyal, caring heart", "serious manner hides" },
    { "Tzaphqiel: not Raphael's words", 1, "June", "txtOneAngelDesc", "About Your Archangel :- ",
        "'Beholder of God', and he rules Binah as its archangel.", "and he is the archangel of Binah" },
    { "Kamael: not Tzaphqiel's words", 1, "July", "txtTwoAngelDesc", "About Your Archangel :- ",
        "the burning ones, and serves as archangel of Gevurah", "and he is the archangel of Gevurah" },
    { "Chokmah: not Chesed's words", 1, "May", "txtOneSphereDesc", "Chokmah :- ",
        "the Pillar of Mercy. Called 'Wisdom', it is the first flash of insight",
        "the Pillar of Mercy. Its name means 'Wisdom'" },
};

// The rows of a test over the table: one a mend, named after it, with its
// index in kWordMends in the column "mend".
inline void addWordMendRows()
{
    QTest::addColumn<int>("mend");
    for (int index = 0; index < int(std::size(kWordMends)); ++index)
        QTest::newRow(kWordMends[index].name) << index;
}
