/*
 * Holds the reading texts as string_views over string literals: a paragraph per sphere, per
 * sphere's archangel, per sign's path, and a portrait per sun sign. Sphere and archangel rows are
 * indexed by the SphereId value, and path and portrait rows by the SunSign value, so each table's
 * row order must follow its enum. Compile-time checks built on isPlainParagraph and allPlain
 * reject control and non-ASCII bytes and confirm that Keter and Daat have empty archangel rows.
 * LoadDescriptionTexts hands out a DescriptionTexts object built from the first three tables, and
 * sunSignDescription gives the portraits one at a time; nothing is written, so no call order
 * matters.
 */
#include "modkabbalahAstrology.h"

namespace modkabbalahAstrology {
namespace {

    // Each paragraph goes as it stands into the detail text boxes and into the
    // report, so it must be one line of printable ASCII.
    constexpr bool isPlainParagraph(std::string_view text)
    {
        // Makes one pass over every byte of the paragraph. Because the function is constexpr and
        // used only inside the static_assert below, the pass happens while compiling, so it costs
        // nothing when a reading is shown.
        for (const char c : text) {
            // The cast makes every byte compare as a value from 0 to 255, whatever the signedness
            // of plain char. A byte of a multi-byte UTF-8 sequence, such as 0xC3 (195), therefore
            // fails the upper bound outright instead of showing up as a negative number.
            const auto code = static_cast<unsigned char>(c);
            // Codes 32 (the blank) through 126 (the tilde) pass. A tab (9), line feed (10) or
            // carriage return (13) fails, which is what keeps each paragraph on one line, and 127
            // fails as well. The trailing blanks of the Leo and Scorpio portraits are code 32, so
            // they pass unchanged. A typographic quote or an accented letter pasted in from a word
            // processor is outside this range and stops the build.
            if (code < 32 || code > 126)
                return false;
        }
        // Also reached for an empty view, whose loop never runs, so an empty paragraph counts as
        // plain. The empty Keter and Daat archangel rows depend on this to get through allPlain.
        return true;
    }

    // Templated on the array length so that one helper checks both the eleven-row sphere tables
    // and the twelve-row sign tables. N is deduced from the argument's type, so callers never
    // spell it out, and a table of any other length is checked the same way.
    template <std::size_t N> constexpr bool allPlain(const std::array<std::string_view, N>& table)
    {
        // Each element is taken by value. A string_view is only a pointer and a length, so this
        // copies no paragraph text.
        for (const std::string_view text : table) {
            // Stops at the first failing paragraph. Inside a static_assert this ends the build
            // with the assert's fixed message, which does not say which row failed, so the
            // offending paragraph has to be found by checking the tables one by one.
            if (!isPlainParagraph(text))
                return false;
        }
        // Also returned for a table with no rows, since the loop then never runs. Every table here
        // has the fixed length kSphereCount or kSunSignCount, so the result always reflects real
        // rows.
        return true;
    }

    // ---------------------------------------------------------------------------
    // The spheres, by circle index (tree position - 1, Daat last).
    // ---------------------------------------------------------------------------
    constexpr std::array<std::string_view, kSphereCount> kSphereDesc = {
        // Keter
        "Keter occupies the 1st position in the Tree of Life and forms its crown, the summit "
        "of the whole tree. Its name means 'Crown'; it stands for the first stirring of being "
        "out of the limitless light of Ein Sof, the point where the divine will begins to "
        "become something that can be known. Keter holds all the other spheres within it as a "
        "seed holds a tree, yet it has no form, colour or quality of its own. Tradition calls "
        "it the Primal Point and the Ancient of Days; it is pure unity, beyond thought, and "
        "every path of return ends in its light.",
        // Chokmah
        "Chokmah occupies the 2nd position in the Tree of Life and heads the right-hand "
        "pillar, the Pillar of Mercy. Called 'Wisdom', it is the first flash of insight that "
        "bursts forth from the stillness of Keter before it has taken any shape. Chokmah is "
        "the great active and masculine force of the Tree, the Supernal Father, pure energy "
        "that moves outward without limit. It is linked with the starry heavens of the zodiac "
        "and, in modern attributions, with Uranus, the planet of sudden revelation. Those "
        "touched by this sphere receive ideas whole, as if from nowhere, and must learn to let "
        "Binah give them form. It grants the vision of God face to face, and its colour is "
        "soft gray.",
        // Binah
        "Binah occupies the 3rd position in the Tree of Life and crowns the left-hand pillar, "
        "the Pillar of Severity. Her name means 'Understanding', and she receives the raw flash "
        "of Chokmah and shapes it, as a womb shapes new life. Binah is the Supernal Mother, "
        "the great sea from which all form is born, and she is ruled by Saturn, the planet of "
        "time, limits and structure. Her colour is black, the darkness in which the seed rests "
        "before growing. Through Binah we learn that every form is also a boundary, and that "
        "sorrow and patience belong to wisdom as much as joy does. Her metal is lead, heavy "
        "and slow. Her vision is the vision of sorrow, and her virtue is silence.",
        // Chesed
        "Chesed occupies the 4th position in the Tree of Life, the first sphere below the "
        "Abyss, on the Pillar of Mercy. Its name means 'Loving-kindness', and it is also "
        "called Gedulah, greatness or magnificence. Ruled by generous Jupiter, Chesed is the "
        "sphere of the benevolent king who builds, protects and gives without counting. It "
        "takes the pure ideas of the three Supernal spheres and turns them into lasting "
        "structures, laws and blessings in the world. Chesed teaches abundance, hospitality "
        "and faith, yet its gifts must be balanced by Gevurah, or kindness becomes indulgence. "
        "Its colour is blue, its metal tin, its wood the oak, and its virtue obedience.",
        // Gevurah
        "Gevurah occupies the 5th position in the Tree of Life and stands on the Pillar of "
        "Severity, directly opposite Chesed. Its name means 'Strength' or 'Might', and it is "
        "also known as Din, judgement, and Pachad, fear. Ruled by fiery Mars, Gevurah is the "
        "surgeon's knife and the warrior's sword: the power that cuts away what is useless, "
        "corrupt or outworn so that life can continue in health. It sets limits, demands "
        "discipline and keeps the boundless love of Chesed from overflowing into chaos. "
        "Without Gevurah there is no courage, no honesty and no justice; with too much of it "
        "there is only cruelty. Gevurah teaches us to say no without hatred. Its colour is "
        "red, its metal iron, and its virtue is energy and courage.",
        // Tiphereth
        "Tiphereth occupies the 6th position in the Tree of Life, the heart of the Middle "
        "Pillar, and is joined by paths to more spheres than any other. Its name means "
        "'Beauty', and it is the place of harmony where mercy and severity meet and are "
        "reconciled. Ruled by the Sun, Tiphereth is the sphere of the higher self, of healing "
        "and of the sacrificed and reborn gods of many traditions. Here the light of Keter, "
        "passing down the central column, becomes a warmth that everyone can feel. To reach "
        "Tiphereth is to find the balanced centre of one's own being, where the personality is "
        "ruled by the soul. Its colour is gold, its wood the laurel, and its virtue is "
        "devotion to the Great Work.",
        // Netzach
        "Netzach occupies the 7th position in the Tree of Life, lowest on the Pillar of "
        "Mercy. It is called 'Victory' or 'Endurance', the force that keeps on going until "
        "it prevails. Ruled by Venus, Netzach is the sphere of desire, feeling, art and love, "
        "of everything that draws living things together. It is the green, growing power of "
        "nature and the inspiration of poets, musicians and lovers. Netzach gives images their "
        "life and warmth, while Hod gives them shape and meaning; together they make up the "
        "inner world of the mind. Its colour is green, its metal copper, its wood the myrtle, "
        "and its vision is beauty triumphant.",
        // Hod
        "Hod occupies the 8th position in the Tree of Life, at the foot of the Pillar of "
        "Severity, across from Netzach. Its name means 'Splendour' or 'Glory', and it is the "
        "sphere of the intellect, of language, science, logic and magic. Ruled by Mercury, the "
        "swift messenger of the gods, Hod gives names to things, orders them and makes them "
        "understood. It is here that the rituals, symbols and formulas of every mystery school "
        "take their shape, and here that feeling is translated into thought. Hod stands for "
        "truthfulness and clear communication, and it asks us to speak and write honestly. Its "
        "danger is dry cleverness, and its gift is the humble wisdom of the scholar who knows "
        "how much remains unknown. On Wednesday, the day of Mercury, its influence is said to "
        "be strongest. Its metal is quicksilver, and its vision is the vision of splendour.",
        // Yesod
        "Yesod occupies the 9th position in the Tree of Life, on the Middle Pillar just above "
        "Malkhuth. Its name means 'Foundation', for it gathers the forces of all the spheres "
        "above and passes them down into the physical world. Ruled by the Moon, Yesod is the "
        "sphere of dreams, instincts, tides and the astral light, the shifting sea of images "
        "that lies beneath everyday consciousness. It is also the seat of the generative "
        "power, the passion through which life renews itself. Much of what happens in Yesod is "
        "reflection, and the seeker must learn to tell true vision from illusion. Its metal is "
        "silver, its wood the willow, its day Monday, and its vision is the machinery of the "
        "universe.",
        // Malkhuth
        "Malkhuth occupies the 10th position in the Tree of Life, the lowest sphere of the "
        "Middle Pillar. Its name means 'Kingdom', and it is the physical world in which we "
        "live, the earth beneath our feet and the body we wear. Malkhuth receives the light of all the "
        "spheres above it and gives it solid form; in it the long descent of creation comes to "
        "rest, and from it the journey of return begins. It is the dwelling of the Shekhinah, "
        "the divine presence, also called the Bride. Its four colours, citrine, olive, russet "
        "and black, stand for the four elements of air, water, fire and earth. Malkhuth "
        "teaches that the spiritual life does not flee the world but honours it through work "
        "and care. There is a saying that Keter is in Malkhuth and Malkhuth in Keter, after "
        "another fashion.",
        // Daat
        "Da'at is an invisible sphere that occupies the position on the Middle Pillar between "
        "Keter and Tiphereth, in the midst of the great gulf called the Abyss. Its name means "
        "'Knowledge', the knowledge that arises when Wisdom and Understanding unite. Da'at is "
        "not counted among the ten spheres, because it is not a sphere in the same sense as "
        "the others but a gateway, a hidden door between the upper and lower worlds. Some "
        "teachers link it with the throat, where thought becomes speech; others with the "
        "experience of crossing the Abyss, in which the seeker must give up all that is merely "
        "personal.",
    };

    // ---------------------------------------------------------------------------
    // The archangels of the spheres, by circle index. Keter and Daat have none
    // in the readings.
    // ---------------------------------------------------------------------------
    constexpr std::array<std::string_view, kSphereCount> kAngelDesc = {
        // Keter: no archangel
        "",
        // Chokmah: Raziel
        "Also referred to as the 'Secret God', Raziel is the archangel of Chokmah and the "
        "keeper of the mysteries of heaven; his name means 'Secret of God'. Legend says he "
        "stands close to the throne and records all that is said there. He is said to have "
        "given Adam the Sefer Raziel, a book on the secret workings of creation. Raziel is "
        "called upon for insight, sudden inspiration and the understanding of hidden things, "
        "and he helps seekers turn flashes of wisdom into knowledge.",
        // Binah: Tzaphqiel
        "Tzaphqiel is the 'Prince of Spiritual Strife against Evils'. His name is often read "
        "as 'Contemplation of God' or 'Beholder of God', and he rules Binah as its archangel. "
        "Tzaphqiel watches over the great sea of understanding and guards the waters of the "
        "spirit. He is the angel of patience, memory and faith, and he helps us to endure "
        "sorrow and to learn from it. Those who pray to him ask for calm reflection, and the "
        "strength to hold to what is good in dark times.",
        // Chesed: Tzadqiel
        "Archangel Tzadqiel means 'Righteousness of God'. He is the archangel of Chesed and "
        "the ruler of the choir of the Chasmalim, the Brilliant Ones, and he is associated "
        "with the planet Jupiter and with Thursday. Later angel lore, not Jewish scripture or "
        "midrash, sometimes names him as the angel who stayed the hand of Abraham when he was "
        "about to sacrifice Isaac, a sign of mercy overruling severity. Tzadqiel is the angel "
        "of benevolence, memory and forgiveness. He helps those who call on him to let go of "
        "resentment, to show compassion to others and to themselves, and to use their wealth "
        "and talents generously. His presence brings calm trust.",
        // Gevurah: Kamael
        "Archangel Kamael is also referred to as the 'Severity of God' or 'He who sees God'. "
        "He leads the Seraphim, the burning ones, and serves as archangel of Gevurah and of "
        "the planet Mars. Kamael is a warrior who defends the weak and punishes injustice, and "
        "some stories make him the guardian of the gates of heaven. He gives courage, "
        "determination and the will to face conflict honestly. Kamael also helps us to set "
        "firm boundaries, to cut away bad habits, and to transform anger into constructive "
        "action.",
        // Tiphereth: Raphael
        "Raphael is the angel of journey to the heavens. His name means 'God heals', and he is "
        "the archangel of Tiphereth, the sphere of the Sun. In the Book of Tobit he travels "
        "beside the young Tobias, protects him on the road and heals his father's blindness. "
        "Raphael is therefore the patron of travellers, physicians and all who care for others. He "
        "restores body and soul to balance and guides the seeker safely upward.",
        // Netzach: Haniel
        "Haniel is the angel representing the month of December. Her name means 'Grace of God' "
        "or 'Joy of God', and she is the archangel of Netzach and of Venus. Haniel rules over "
        "love, beauty, harmony and the arts, and she awakens the sensitivity that allows us to "
        "feel the rhythms of nature and of the seasons. She helps those who call on her to open "
        "their hearts, to express their feelings with grace and to find the courage to follow "
        "what they love. Her day is Friday.",
        // Hod: Michael
        "Michael is the angel for the month of September and the archangel of Hod, the sphere "
        "of Mercury. His name is a question, 'Who is like God?', and he bears the scales of "
        "judgement and the sword that overcame the dragon. Michael is the great protector, the "
        "prince of the heavenly armies and the defender of truth. He helps us to face the "
        "facts, to think clearly and to drive away doubt and fear. He is called upon when a "
        "just cause needs a champion.",
        // Yesod: Gabriel
        "The name Gabriel means the 'messenger of God'. Strictly, though, its Hebrew reads "
        "'Strength of God'; 'messenger' is what the word angel means. He is the archangel of "
        "Yesod and of the Moon, and he rules the element of water and the west. In the Bible "
        "Gabriel appears to Daniel to explain his visions, and to Zechariah and Mary to "
        "announce the births of John and Jesus; in Islam he brings the Quran to the Prophet. "
        "Gabriel is the angel of annunciation, dreams and visions, and of conception and "
        "birth. He helps us to understand the messages of our dreams, to trust our intuition "
        "and to receive new beginnings with an open heart.",
        // Malkhuth: Sandalphon
        "Sandalphon is looked upon as the ruling Angel of Malkhuth, the sphere of the earth. "
        "Tradition makes him the twin of Metatron, the archangel of Keter, so that the highest "
        "and lowest spheres are joined as brothers. Some legends say that he was once the "
        "prophet Elijah, taken up to heaven in a chariot of fire. Sandalphon is said to be so "
        "tall that he reaches from earth to heaven; he gathers the prayers of the faithful and "
        "weaves them into garlands for the throne of God. He is the angel of music and prayer "
        "and grounds spiritual energy in the body and in daily life.",
        // Daat: no archangel
        "",
    };

    // ---------------------------------------------------------------------------
    // The zodiacal paths, by the sign that rules each one.
    // ---------------------------------------------------------------------------
    constexpr std::array<std::string_view, kSunSignCount> kPathDesc = {
        // Aries: path of Heh
        "This is the path of civilization. The fifteenth path runs from Chokmah to Tiphereth "
        "and carries the letter Heh, the window through which wisdom shines into the heart. "
        "Its card is the Emperor, the ruler who brings order, law and vision to the world. On "
        "this path one learns to lead with authority and to build cities, families and works "
        "that last.",
        // Taurus: path of Vau
        "This is the path of grace and compassion. The sixteenth path joins Chokmah to Chesed "
        "and bears the letter Vau, the nail that binds heaven to earth. Its card is the "
        "Hierophant, the teacher who passes sacred knowledge from one generation to the next. "
        "This path brings patience, devotion and trust in the quiet, steady growth of "
        "everything that is well rooted.",
        // Gemini: path of Zain
        "This is the path of all Lovers. The seventeenth path leads from Binah to Tiphereth "
        "under the letter Zain, the sword that divides and the power that unites. Its card, "
        "the Lovers, shows the choice every soul must make between two ways, and the union of "
        "opposites that follows a true choice. On this path the mind learns to discriminate, "
        "to communicate and to join with others without losing itself. Here the twins of the "
        "heart meet and recognise each other.",
        // Cancer: path of Cheth
        "Path # 18 is the path that is related to home, the shelter of the soul. It joins Binah "
        "to Gevurah under the letter Cheth, the fence or enclosure, and so the walled chariot "
        "of its card. The Chariot carries and shields the spirit as a shell shields the crab. "
        "This path teaches how to protect what we love, how to hold our feelings within firm bounds, and "
        "how to move forward with courage and purpose while keeping the heart safe and "
        "nourished.",
        // Leo: path of Teth
        "This is the path of creativity. The nineteenth path joins Chesed and Gevurah across "
        "the Tree and bears the letter Teth, the coiled serpent of life force. Its card, "
        "Strength, shows a woman gently closing the jaws of a lion. This path teaches that "
        "true power tames rather than crushes, and that passion guided by love gives birth to "
        "lasting works.",
        // Virgo: path of Yod
        "This is the path of purification. The twentieth path descends from Chesed to "
        "Tiphereth under the letter Yod, the small flame or seed from which every other Hebrew "
        "letter is formed. Its card is the Hermit, who walks alone on the mountain with his "
        "lantern, seeking the light within. This path asks for humility, service and careful "
        "discernment, and it rewards the seeker with a pure, clear inner light that can guide "
        "others home.",
        // Libra: path of Lamed
        "This is the path of justice. The twenty-second path joins Gevurah to Tiphereth and "
        "bears the letter Lamed, the ox-goad that drives the ox and the teacher's rod. Its "
        "card is Justice, seated, holding the sword and the scales. On this path every action "
        "is weighed, karma is balanced, and the seeker learns fairness, truth and the grace of "
        "living in harmony with others.",
        // Scorpio: path of Nun
        "This is the path of intimacy. The twenty-fourth path joins Tiphereth and Netzach and "
        "carries the letter Nun, the fish that lives in the hidden depths of the sea. Its card "
        "is Death, not an end but a transformation of one form into another. This path teaches "
        "us to let go, to share ourselves wholly with another and to be reborn through the "
        "power of deep feeling.",
        // Sagittarius: path of Samekh
        "This is the path of alchemy. The twenty-fifth path leads from Tiphereth down to Yesod "
        "under the letter Samekh, the prop that supports. Its card is Temperance, who pours "
        "the waters between two cups and blends fire with water. This path is the arrow of "
        "aspiration, the testing and mixing that refine the soul.",
        // Capricorn: path of Ayin
        "This is the path of practicality. The twenty-sixth path joins Tiphereth to Hod and "
        "bears the letter Ayin, the eye that sees the material world as it is. Its card is the "
        "Devil, who shows the chains that bind us to fear, greed and appearances. This path "
        "teaches us to use the things of the earth wisely, to laugh at false authority, and to "
        "keep both feet firmly on solid ground.",
        // Aquarius: path of Tzaddi
        "This is the path of righteousness. The twenty-eighth path joins Netzach to Yesod and "
        "carries the letter Tzaddi, the fish hook that draws the soul out of the waters. Its "
        "card is the Star, a naked woman pouring the waters of life beneath a sky of bright "
        "stars. This path brings hope, meditation and faith in the future, and it teaches "
        "service to humanity and loyalty to one's ideals.",
        // Pisces: path of Qoph
        "This is the path of the mystiques. The twenty-ninth path runs from Netzach down to "
        "Malkhuth under the letter Qoph, the back of the head, where the old brain dreams. Its "
        "card is the Moon, lighting a lonely road between two towers. This path leads through "
        "illusion, fear and the dark waters of the unconscious, and it gives the mystic's gift "
        "of seeing the spirit in matter.",
    };

    // ---------------------------------------------------------------------------
    // The sun-sign portraits, by sign. The Leo and Scorpio portraits end with a
    // blank, which belongs to the text.
    // ---------------------------------------------------------------------------
    constexpr std::array<std::string_view, kSunSignCount> kSunSignDesc = {
        // Aries
        "You are very independent and dynamic. You love to be first, whether in a race, in a "
        "new project or in an adventure that nobody else has dared to try. Your energy seems "
        "endless, and your enthusiasm is so infectious that others gladly follow where you "
        "lead. You say what you think, quickly and openly, and you expect the same honesty "
        "from everyone around you. Challenges excite you rather than frighten you, and you are "
        "never happier than when you are fighting for a cause you believe in. Patience is not "
        "your strongest quality: you can lose interest once the excitement of beginning is "
        "over, and your temper flares up as fast as it cools down. Yet you never bear a "
        "grudge, and your warmth, courage and generosity make you a loyal friend and a "
        "passionate lover. Learning to finish what you start, and to listen before you act, "
        "will turn your great drive into lasting achievement.",
        // Taurus
        "You have a powerful and commanding personality. You are steady, patient and reliable, "
        "and once you have made up your mind, nothing and nobody can move you. You build your "
        "life slowly and carefully, brick by brick, and you value security, comfort and the "
        "good things of the earth: fine food, beautiful surroundings, music and the touch of "
        "nature. People trust you because you keep your promises and stand by your friends "
        "through thick and thin. Your stubbornness can sometimes turn into inflexibility, and "
        "you may hold on to possessions or habits long after they have ceased to serve you. "
        "When you learn to welcome change, your loyalty and quiet strength become a rock for "
        "everyone you love.",
        // Gemini
        "You have an analytical mind. You are curious about everything, and you collect facts, "
        "ideas and people with the same delight. Your wit is quick, your tongue is quicker, "
        "and conversation is one of your greatest pleasures. You can see both sides of every "
        "question, which makes you a skilled mediator, a fine writer, a lively teacher and a "
        "born communicator. Routine bores you, so you often juggle several interests at once "
        "and change direction whenever something new catches your eye. Others may call you "
        "restless or inconsistent, but your versatility keeps you young at heart. Your "
        "challenge is to go deeply into a few things instead of lightly into many.",
        // Cancer
        "You are a patient person and very emotional. Home and family mean the world to you, "
        "and you pour your heart into caring for the people you love. You are intuitive and "
        "sensitive, and you often sense what others feel before they say a word. Behind a "
        "tough outer shell you hide a tender, easily hurt nature, and you withdraw when you "
        "feel threatened. Your memory is long, and you treasure old friends, traditions and "
        "keepsakes. You save carefully for a rainy day. Your moods change like the tides of "
        "the Moon that rules you, but your loyalty never does. Learning to let go of past "
        "hurts frees you to share your great warmth.",
        // Leo (the portrait ends with a blank)
        "You are a leader and can never take orders. You were born to shine, and you light up "
        "every room you walk into with your warmth, your confidence and your sense of drama. "
        "You are generous to a fault, proud, loyal and big-hearted, and you love to make "
        "others happy. Like the Sun that rules you, you need to be at the centre, admired and "
        "appreciated, and you give your best when people recognise your efforts. You have "
        "great creative gifts, a flair for the stage, and a natural talent for organising "
        "others and inspiring them. Your pride can be wounded easily, and you may become "
        "domineering or vain when you feel ignored. When you lead with kindness rather than "
        "command, your courage and dignity make you truly royal. ",
        // Virgo
        "You are practical and polished. You notice every detail, and you cannot rest until a "
        "task is done properly and in good order. Your mind is sharp, analytical and precise, "
        "and you are happiest when you are being useful to others. You are modest and often "
        "underrate your own abilities, even though people rely on your skill, your good sense "
        "and your readiness to help. Health, work and daily routine matter a great deal to "
        "you, and you like to keep your body, your home and your affairs clean and well "
        "organised. Your high standards can make you critical of yourself and of those around "
        "you, and you may worry over small things that others would simply let go. You show "
        "your love through careful service rather than grand words. When you learn to accept "
        "imperfection, in yourself as much as in others, your kindness and your devotion shine "
        "through clearly.",
        // Libra
        "Justice means everything to you. You weigh every question carefully and try to be "
        "fair to everybody, which makes you a natural diplomat, judge and peacemaker. You love "
        "harmony, beauty and good manners, and you are deeply unhappy in an atmosphere of "
        "conflict or ugliness. You are charming, sociable and gracious, and you have a gift "
        "for making others feel at ease. Partnership is essential to you: you come alive in "
        "the company of others and may feel incomplete when you are on your own. Because you "
        "see every side of a matter, you sometimes find it hard to make decisions, and you may "
        "give way simply to keep the peace. Your refined taste draws you to art, music and "
        "fashion. When you trust your own judgement and speak up for yourself, your sense of "
        "balance becomes a real strength.",
        // Scorpio (the portrait ends with a blank)
        "Mysterious is the first word that comes to mind when people think of you. You are "
        "intense, passionate and deeply private, and you reveal your true self only to the few "
        "people you trust completely. Your feelings run deep, and you experience love, loyalty "
        "and hurt with equal force. You have a penetrating mind and a sharp intuition, and you "
        "quickly see through pretence and discover what others try to hide. You are determined "
        "and resourceful, and once you set a goal you pursue it with a will of iron. In a "
        "crisis you stay calm and take charge. You can be jealous, secretive and unforgiving "
        "when you feel betrayed, and your words can sting. Yet your capacity for "
        "transformation is enormous: like the phoenix, you can rise from every loss stronger "
        "than before, and you help others to find the same power. ",
        // Sagittarius
        "You are very optimistic and spontaneous by nature. You love freedom, travel and "
        "adventure, and you are always looking beyond the horizon for new places, people and "
        "ideas. You are honest, cheerful and generous, and your sense of humour wins friends "
        "wherever you go. Philosophy, religion and higher learning fascinate you, and you aim "
        "your thoughts like arrows at the truth. You dislike being tied down, and your "
        "bluntness can hurt others without your meaning to. With a little tact, your faith in "
        "life lifts everyone.",
        // Capricorn
        "You want to achieve a lot in life. You are ambitious, disciplined and patient, and "
        "you climb toward your goals step by step, like the mountain goat that is your symbol. "
        "You take your responsibilities seriously, and people admire your reliability, your "
        "practical good sense and your ability to organise and to lead. You respect tradition "
        "and authority, and you are willing to work hard for many years to earn a position of "
        "respect. You may seem reserved or cool at first, but behind your serious manner hide "
        "a dry sense of humour and a loyal, caring heart. You can be too hard on yourself, and "
        "you may forget to enjoy life along the way. Strangely, you tend to grow lighter and "
        "younger in spirit as the years go by.",
        // Aquarius
        "You are a thinker, philosopher and an idealist. You are original, inventive and "
        "independent, and you look at the world in your own unusual way. You care deeply about "
        "humanity and about causes that can make the world fairer and freer, and you are "
        "happiest working with others for a common goal. You have many friends and treat "
        "everyone as an equal, yet you keep a certain distance and guard your personal "
        "freedom. Your ideas are often ahead of their time, and you are never afraid to break "
        "with convention when it stands in the way. You can be stubborn about your opinions "
        "and detached from feelings, but your vision lights the way.",
        // Pisces
        "You are very creative and soft by nature. You are gentle, compassionate and deeply "
        "sensitive, and you feel the joys and sorrows of others as if they were your own. Your "
        "imagination is rich and your intuition strong; music, poetry, art and the mysteries "
        "of the spirit speak to you more than facts and figures. You are kind to a fault and "
        "will always help someone in need, sometimes at your own expense. The harsh side of "
        "life can overwhelm you, and you may escape into dreams or let others take advantage "
        "of your good nature. You adapt easily and can flow around obstacles like water. When "
        "you learn to set boundaries and to believe in your gifts, your compassion and vision "
        "can heal and inspire many.",
    };

    // All four tables are checked, including the portraits, which do not go into DescriptionTexts
    // but are handed out through sunSignDescription. An array given fewer paragraphs than its
    // length still compiles: the missing trailing rows become empty views, and those pass this
    // check. An array given more paragraphs than its length fails to compile. So when a paragraph
    // is added or removed, the row order has to be checked by hand against SphereId or SunSign,
    // because nothing here ties a row to its enumerator.
    static_assert(allPlain(kSphereDesc) && allPlain(kAngelDesc) && allPlain(kPathDesc) && allPlain(kSunSignDesc),
        "description paragraphs must be printable ASCII without line breaks");
    // Indexes by the SphereId value, which is the circle index, so these are the first row (0) and
    // the last row (10) of the eleven-row table. Any text put into either row stops the build
    // here. Inserting a paragraph at the front of the table pushes a non-empty text into row 0 and
    // is caught the same way.
    static_assert(kAngelDesc[static_cast<std::size_t>(SphereId::Keter)].empty()
            && kAngelDesc[static_cast<std::size_t>(SphereId::Daat)].empty(),
        "Keter and Daat have no archangel paragraph");

    // The braced list is matched to DescriptionTexts by position, so the sphere, archangel and
    // path tables must stay in the order its declaration expects. Nothing here checks which table
    // lands in which member beyond its type. Because the object is constexpr and sits in an
    // unnamed namespace, it is built at compile time and is visible only inside this translation
    // unit; other files reach it only through LoadDescriptionTexts.
    constexpr DescriptionTexts kDescriptionTexts { kSphereDesc, kAngelDesc, kPathDesc };

} // namespace

// Returns a reference to an object of static storage duration, so callers may keep the reference
// for the whole run. The object is const, so readers on several threads need no locking. Constant
// initialisation happens before any dynamic initialisation, so a call made from another file's
// static constructor also finds the texts ready.
const DescriptionTexts& LoadDescriptionTexts()
{
    // The texts are constant-initialised, so they are in place before the
    // first reading; every call hands back the same object.
    return kDescriptionTexts;
}

// Worked example: DetermineSunSign(7, 9), the 10th of August, gives Leo, because day position 9 is
// within the August rule's first bound of 19. indexOf(Leo) is 4, and row 4 is the Leo portrait,
// returned with its trailing blank. This function takes a SunSign rather than the optional that
// DetermineSunSign returns, so a date with no sign, such as 30 February (month 1, day position 29,
// past that rule's last day of 28), must be dealt with before the call.
std::string_view sunSignDescription(SunSign sign)
{
    // indexOf turns the SunSign enum value into a size_t, from 0 for Aries to 11 for Pisces, which
    // is the order the portrait rows are laid out in.
    const std::size_t index = indexOf(sign);
    // A SunSign made by casting a number outside the enum, such as static_cast<SunSign>(12), gives
    // index 12. That is not below the twelve rows, so an empty view is returned instead of a read
    // past the end of the array. Callers can tell this case apart with empty(), because every real
    // portrait is non-empty.
    if (index >= kSunSignDesc.size())
        return {};
    // The view points into a string literal, which lasts for the whole program, so the caller may
    // keep it after this returns without copying. The view's length, not a terminating zero, marks
    // where the text ends, so code that needs a C string must copy it first.
    return kSunSignDesc[index];
}

} // namespace modkabbalahAstrology
