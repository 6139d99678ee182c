/*
 * Drives the country panel through SDLFixture: pointer motions, clicks and keys are pushed,
 * frame() runs one frame, and results are read from the panel's state, its buttons' text
 * rectangles, screen pixels and a CommandLog of the commands that reach the interpreter. Helpers
 * open the panel on EUR, press a button at the middle of its last drawn text, answer a map pick
 * and click the slider's track at a given value. A table of Steps scripts a player's way through
 * the panel states, and each case sets country fields through CountryTestPeer before the panel
 * opens.
 */
#include "UserInterface/SDL/SDLCountryPanel.h"

#include "Country.h"
#include "Missile.h"
#include "Transit.h"
#include "UserInterface/SDL/SDLColors.h"
#include "UserInterface/SDL/SDLCountry.h"
#include "UserInterface/SDL/SDLLabel.h"
#include "UserInterface/SDL/SDLSlider.h"
#include "World.h"
#include "support/CountryTestPeer.h"
#include "support/SDLFixture.h"

#include <functional>

namespace ZUNO
{
namespace
{

using Peer = CountryTestPeer;
using Panel = SDLCountryPanel;
using Commands = std::vector<std::string>;

// Screen points over the test mask's EUR and USA blocks and over the sea.
const int EURX = MAPX + EUR_BLOCK.x + 30;
const int EURY = MAPY + EUR_BLOCK.y + 25;
// Offsets of 30 and 25 put the point inside the block rather than on its edge.
const int USAX = MAPX + USA_BLOCK.x + 30;
const int USAY = MAPY + USA_BLOCK.y + 25;
// A sea point left of the panel.
const int SEAX = MAPX + 200;
// Left of the panel, so a click here lands outside it.
const int SEAY = MAPY + 300;

// The 420 x 580 panel picture is centred on the 1280 x 720 screen, the 360 x 120 slider on the panel.
const int PANELX = 430;
// Centred: 430 = (1280 - 420) / 2 and 70 = (720 - 580) / 2.
const int PANELY = 70;
// Centred on the panel: 460 = 430 + (420 - 360) / 2 and 300 = 70 + (580 - 120) / 2.
const int SLIDERX = 460;
const int SLIDERY = 300;
// The slider's track runs from 1/10 to 9/10 of its width; its OK text starts 20 pixels left of the
// middle and 20 above the bottom.
const int TRACKLEFT = SLIDERX + 36;
// 36 is 360 / 10, and 288 is the 8/10 of 360 between the track's ends.
const int TRACKWIDTH = 288;
const int TRACKY = SLIDERY + 65;
// With the middle at 180 and the bottom at 120, the text starts at (160, 100) in the slider; the
// extra 6 in each direction lands the click inside the text: (626, 406) on the screen.
const int OKX = SLIDERX + 180 - 20 + 6;
const int OKY = SLIDERY + 120 - 20 + 6;

// The exact audio call that clicks() counts.
const char* const CLICK = "playSound click.wav 1";

class SDLCountryPanelTest : public SDLFixture
{
protected:
    Panel* panel() const { return Shell::countryPanel(*ui()); }
    Country& eur() const { return *country("EUR"); }
    Country& usa() const { return *country("USA"); }

    // Points at a country and clicks it, as a player opens the panel.
    void openOn(int x, int y)
    {
        pushMotion(x, y);
        // Motion then click, both handled by the one frame.
        pushClick(x, y);
        frame();
    }
    void openEUR() { openOn(EURX, EURY); }

    // Clicks the middle of a button's text (where it was last drawn).
    void press(Panel::Button b)
    {
        const SDL_Rect r = panel()->getButton(b)->getTextRect();
        // The rectangle is the one from the last draw; a width of 0 means the button has not been
        // drawn, and a click at its middle would hit nothing.
        ASSERT_GT(r.w, 0) << "button " << b << " was never drawn";
        pushClick(r.x + r.w / 2, r.y + r.h / 2);
        frame();
    }
    // Answers a pending map pick.
    void pick(int x, int y)
    {
        pushMotion(x, y);
        pushClick(x, y);
        frame();
    }
    // Clicks the slider's track where it reads n (of a 0..100 track).
    void slide(long n)
    {
        // Rounds up to a whole pixel so that reading the pixel back gives n: for n = 25, (7200 +
        // 99) / 100 = 72, a click at x = 568.
        pushClick(TRACKLEFT + static_cast<int>((n * TRACKWIDTH + 99) / 100), TRACKY);
        frame();
        // The value read back checks the rounding above.
        EXPECT_EQ(panel()->getSlider()->getValue(), n);
    }
    void ok()
    {
        pushClick(OKX, OKY);
        frame();
    }
    // Counts only the click sound, so other sounds do not change the figure.
    int clicks() const { return init->audio.count(CLICK); }

    // ZUNO lives in EUR with full control of its computers.
    void zunoInEUR()
    {
        Peer::instance(eur()) = true;
        Peer::zunoit(eur()) = 50;
    }
};

// The fixture starts ZUNO alive in EUR; some cases want EUR untouched.
void withoutZuno(Country& c)
{
    // Clears both the instance and the computer control, so nothing of ZUNO is left in the
    // country.
    Peer::instance(c) = false;
    Peer::zunoit(c) = 0;
}

// One step of a player's way through the panel.
struct Step
{
    enum Kind
    {
        PRESS,
        PICK_USA,
        SLIDE,
        OK
    } kind;
    // The button for PRESS and the amount for SLIDE; the other kinds ignore it.
    int arg = 0;
};
Step tap(Panel::Button b)
{
    return {Step::PRESS, b};
}
// The pick always aims at USA, so this kind needs no argument.
const Step PICK_USA = {Step::PICK_USA};
Step drag(int n)
{
    return {Step::SLIDE, n};
}
const Step OK = {Step::OK};

TEST_F(SDLCountryPanelTest, StateTableEndsInTheCommandThatReachesTheInterpreter)
{
    const struct
    {
        const char* what;
        // Runs after the fixture starts and before the panel opens, so the buttons are enabled
        // from this state.
        std::function<void(Country& eur, Country& usa)> arrange;
        std::vector<Step> steps;
        Commands commands;
        // The state the panel is in once every step has run.
        Panel::PanelState end;
        // What the commands did to the world.
        std::function<void(Country& eur, Country& usa, World& world)> effect;
    } cases[] = {
        {"HACK",
         [](Country&, Country&) {},
         {tap(Panel::HACK)},
         {"hack EUR"},
         Panel::OPEN,
         [](Country& eur, Country&, World&) { EXPECT_TRUE(eur.isBeingHacked()); }},
        {"CANCEL",
         [](Country& eur, Country&) { Peer::hackcounter(eur) = 500; },
         {tap(Panel::CANCEL)},
         {"cancel EUR"},
         Panel::OPEN,
         [](Country& eur, Country&, World&) { EXPECT_FALSE(eur.isBeingHacked()); }},
        {"CLONE",
         [](Country& eur, Country&)
         {
             withoutZuno(eur);
             // Control of some computers without an instance is what makes CLONE enabled.
             Peer::zunoit(eur) = 3;
         },
         {tap(Panel::CLONE)},
         {"clone EUR"},
         Panel::OPEN,
         [](Country& eur, Country&, World&) { EXPECT_NE(Peer::clonestarted(eur), 0); }},
        {"HUNT",
         [](Country& eur, Country&)
         {
             Peer::zunoweaponlevel(eur) = 5;
             Peer::weaponlevel(eur) = 0;
         },
         {tap(Panel::HUNT)},
         {"hunt EUR"},
         Panel::OPEN,
         [](Country& eur, Country&, World&) { EXPECT_TRUE(eur.isHunting()); }},
        {"ATTACK",
         [](Country& eur, Country&) { Peer::zunoweaponlevel(eur) = 5; },
         {tap(Panel::ATTACK)},
         {"attack EUR"},
         Panel::OPEN,
         [](Country& eur, Country&, World&) { EXPECT_NE(Peer::zunowarstarted(eur), 0); }},
        {"FRAUD picks the country to dump on",
         [](Country&, Country&) {},
         {tap(Panel::FRAUD), PICK_USA},
         {"fraud EUR USA"},
         Panel::OPEN,
         nullptr},
        {"HIJACK picks the target",
         [](Country&, Country&) {},
         {tap(Panel::HIJACK), PICK_USA},
         {"hijack EUR USA"},
         Panel::OPEN,
         nullptr},
        {"MAKE sends the target total",
         [](Country& eur, Country&)
         {
             // MAKE adds the slider's starting value of 10 to the weapons ZUNO already has: 15 +
             // 10 = 25.
             Peer::zunoweaponlevel(eur) = 15;
             Peer::zunoit(eur) = 50;
             Peer::instance(eur) = true;
         },
         {tap(Panel::MAKE), OK},
         {"make EUR 25"},
         Panel::OPEN,
         [](Country& eur, Country&, World&)
         {
             EXPECT_TRUE(eur.isMaking());
             EXPECT_EQ(Peer::zunomaxweaponlevel(eur), 25);
         }},
        {"MAKENUKE sends the new total",
         [](Country& eur, Country&)
         {
             // The sent total is the nukes ZUNO has plus the slider: 3 + 25 = 28.
             Peer::zunonuclearlevel(eur) = 3;
             Peer::zunoit(eur) = 50;
             Peer::instance(eur) = true;
         },
         {tap(Panel::MAKENUKE), drag(25), OK},
         {"makenuke EUR 28"},
         Panel::OPEN,
         [](Country& eur, Country&, World&)
         {
             EXPECT_TRUE(eur.isMakingNuke());
             EXPECT_EQ(Peer::zunomaxnukelevel(eur), 28);
         }},
        {"BUILD sends the plain value, 99 at first",
         [](Country& eur, Country&)
         {
             // Unlike MAKE and MAKENUKE, BUILD sends the slider's value itself, 99 when it is not
             // moved.
             Peer::zunoit(eur) = 20;
             Peer::instance(eur) = true;
         },
         {tap(Panel::BUILD), OK},
         {"build EUR 99"},
         Panel::OPEN,
         [](Country& eur, Country&, World&)
         {
             EXPECT_TRUE(eur.isBuilding());
             EXPECT_EQ(Peer::zunomaxitlevel(eur), 99);
         }},
        {"MOVE picks the destination, then resumes the game",
         [](Country& eur, Country&) { Peer::zunoweaponlevel(eur) = 30; },
         {tap(Panel::MOVE), PICK_USA, drag(10), OK},
         {"move EUR USA 10", "resume"},
         Panel::OPEN,
         [](Country& eur, Country& usa, World& world)
         {
             // 10 of the 30 weapons leave EUR: 20 stay and one transit carries the 10 to USA.
             EXPECT_EQ(eur.zunoWeaponLevel(), 20);
             ASSERT_EQ(world.getTransits().size(), 1u);
             const Transit* t = world.getTransits().front();
             EXPECT_EQ(t->from, &eur);
             EXPECT_EQ(t->to, &usa);
             EXPECT_EQ(t->amount, 10);
             EXPECT_FALSE(world.isPaused());
         }},
        {"NUKE picks the target; the slider starts at all of ZUNO's nukes",
         [](Country& eur, Country&) { Peer::zunonuclearlevel(eur) = 4; },
         {tap(Panel::NUKE), PICK_USA, OK},
         {"nuke EUR USA 4"},
         Panel::OPEN,
         [](Country& eur, Country& usa, World& world)
         {
             // The slider starts at all 4 nukes, so launching leaves none.
             EXPECT_EQ(eur.zunoNuclearLevel(), 0);
             ASSERT_EQ(world.getMissiles().size(), 1u);
             EXPECT_EQ(world.getMissiles().front()->to, &usa);
             EXPECT_EQ(world.getMissiles().front()->amount, 4);
         }},
        {"HIJACKNUKE picks the target; the slider starts at the country's own nukes",
         [](Country& eur, Country&) { Peer::zunoit(eur) = 1; },
         {tap(Panel::HIJACKNUKE), PICK_USA, OK},
         {"hijacknuke EUR USA 30"},
         Panel::OPEN,
         nullptr},
        {"NUKE without ZUNO nukes does nothing",
         [](Country&, Country&) {},
         {tap(Panel::NUKE)},
         {},
         Panel::OPEN,
         nullptr},
        {"HIJACKNUKE without backdoors does nothing",
         [](Country& eur, Country&) { withoutZuno(eur); },
         {tap(Panel::HIJACKNUKE)},
         {},
         Panel::OPEN,
         nullptr},
        {"MAKENUKE with the slider at 0 makes nothing",
         [](Country& eur, Country&)
         {
             // With the slider dragged to 0, OK sends no command at all.
             Peer::zunoit(eur) = 50;
             Peer::instance(eur) = true;
         },
         {tap(Panel::MAKENUKE), drag(0), OK},
         {},
         Panel::OPEN,
         [](Country& eur, Country&, World&) { EXPECT_FALSE(eur.isMakingNuke()); }},
        {"MAKE with the slider at 0 makes nothing",
         [](Country& eur, Country&) { Peer::zunoweaponlevel(eur) = 15; },
         {tap(Panel::MAKE), drag(0), OK},
         {},
         Panel::OPEN,
         [](Country& eur, Country&, World&) { EXPECT_FALSE(eur.isMaking()); }},
        {"BUILD with the slider at 0 builds nothing",
         [](Country&, Country&) {},
         {tap(Panel::BUILD), drag(0), OK},
         {},
         Panel::OPEN,
         nullptr},
        {"MOVE with the slider at 0 moves nothing and leaves the game as it is",
         [](Country& eur, Country&) { Peer::zunoweaponlevel(eur) = 30; },
         {tap(Panel::MOVE), PICK_USA, drag(0), OK},
         {},
         Panel::OPEN,
         [](Country& eur, Country&, World& world)
         {
             // A zero amount leaves the weapons in place and starts no transit, and no resume is
             // sent either.
             EXPECT_EQ(eur.zunoWeaponLevel(), 30);
             EXPECT_TRUE(world.getTransits().empty());
         }},
        {"a press on the slider's track only sets the amount",
         [](Country& eur, Country&) { Peer::zunoweaponlevel(eur) = 30; },
         {tap(Panel::MOVE), PICK_USA, drag(40)},
         {},
         Panel::WAITING_MOVE,
         nullptr},
        {"a pick that is not answered waits",
         [](Country&, Country&) {},
         {tap(Panel::MOVE)},
         {},
         Panel::WAITING_MOVE_TO,
         nullptr},
        {"X closes the panel", [](Country&, Country&) {}, {tap(Panel::CLOSE)}, {}, Panel::CLOSED, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case begins with start(PICTURES) before its own arrangement.
        start(PICTURES);
        // A running clock, so that a cloning or an alarm started now is recorded.
        setTicks(55000);
        c.arrange(eur(), usa());
        openEUR();
        ASSERT_EQ(panel()->getState(), Panel::OPEN);
        Commands parsed;
        {
            // The log lives only in this block, so only the commands sent during the steps are
            // compared.
            CommandLog log;
            for (const Step& s : c.steps)
            {
                switch (s.kind)
                {
                case Step::PRESS:
                    press(static_cast<Panel::Button>(s.arg));
                    break;
                case Step::PICK_USA:
                    // The frame that takes the answer draws no panel; the player sees the next one.
                    pick(USAX, USAY);
                    // The extra frame lets the panel be drawn again so the next press finds its
                    // buttons' rectangles.
                    frame();
                    break;
                case Step::SLIDE:
                    slide(s.arg);
                    break;
                case Step::OK:
                    ok();
                    break;
                }
            }
            parsed = log.commands();
        }
        EXPECT_EQ(parsed, c.commands);
        EXPECT_EQ(panel()->getState(), c.end);
        // Cases whose commands say all that is needed leave the effect empty.
        if (c.effect)
            c.effect(eur(), usa(), *world());
    }
}

TEST_F(SDLCountryPanelTest, EveryPressOnAButtonClicksAndOnlyThose)
{
    Peer::zunoweaponlevel(eur()) = 30;
    openEUR();
    int before = clicks();
    // These four are never enabled; pressing them makes no sound.
    for (Panel::Button b : {Panel::SUPPORT, Panel::MOVENUKE, Panel::STEAL, Panel::STEALNUKE})
        press(b);
    // Between the rows: no button.
    pushClick(PANELX + 200, PANELY + 40);
    frame();
    EXPECT_EQ(clicks(), before);
    EXPECT_EQ(panel()->getState(), Panel::OPEN);

    // NUKE without nukes: nothing but the click.
    press(Panel::NUKE);
    // NUKE is enabled only with ZUNO nukes, yet its press still clicks, as the text of an enabled
    // or greyed button does.
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(panel()->getState(), Panel::OPEN);

    // In a slider state every press in the panel clicks, even off the slider.
    press(Panel::MAKE);
    ASSERT_EQ(panel()->getState(), Panel::WAITING_MAKE);
    before = clicks();
    pushClick(PANELX + 200, PANELY + 40);
    frame();
    slide(30);
    // One click for the press off the slider and one for the track.
    EXPECT_EQ(clicks(), before + 2);
    EXPECT_EQ(panel()->getState(), Panel::WAITING_MAKE);
}

TEST_F(SDLCountryPanelTest, AGreyedButtonStillSendsItsCommand)
{
    // ZUNO already controls all of EUR's computers: HACK is greyed, and the interpreter answers.
    Peer::zunoit(eur()) = 50;
    openEUR();
    // Greyed but still drawn, so its text can be pressed.
    EXPECT_FALSE(panel()->getButton(Panel::HACK)->isActive());
    CommandLog log;
    press(Panel::HACK);
    EXPECT_EQ(log.commands(), Commands{"hack EUR"});
}

TEST_F(SDLCountryPanelTest, ButtonsAreEnabledByTheCountrysState)
{
    using B = Panel::Button;
    const struct
    {
        const char* what;
        std::function<void(Country& eur)> arrange;
        std::vector<B> enabled;
    } cases[] = {
        // Nothing of ZUNO in EUR: only what can always be tried.
        {"untouched", withoutZuno, {Panel::HACK, Panel::FRAUD, Panel::CLOSE}},
        {"being hacked",
         [](Country& eur)
         {
             // Being hacked, with some computers under control but no instance here.
             withoutZuno(eur);
             Peer::hackcounter(eur) = 100;
             Peer::zunoit(eur) = 3;
         },
         {Panel::CANCEL, Panel::CLONE, Panel::HIJACK, Panel::HIJACKNUKE, Panel::FRAUD, Panel::CLOSE}},
        {"cloning",
         [](Country& eur)
         {
             withoutZuno(eur);
             Peer::zunoit(eur) = 3;
             Peer::clonestarted(eur) = 1;
         },
         {Panel::HACK, Panel::HIJACK, Panel::HIJACKNUKE, Panel::FRAUD, Panel::CLOSE}},
        {"ZUNO lives here with full control and its forces",
         [](Country& eur)
         {
             Peer::instance(eur) = true;
             Peer::zunoit(eur) = 50;
             Peer::zunoweaponlevel(eur) = 10;
             Peer::zunonuclearlevel(eur) = 2;
         },
         {Panel::MAKE, Panel::ATTACK, Panel::MOVE, Panel::HUNT, Panel::HIJACK, Panel::HIJACKNUKE,
          Panel::FRAUD, Panel::MAKENUKE, Panel::NUKE, Panel::BUILD, Panel::CLOSE}},
        {"at war with ZUNO, hunting, everything running",
         [](Country& eur)
         {
             Peer::instance(eur) = true;
             Peer::zunoit(eur) = 50;
             Peer::zunoweaponlevel(eur) = 10;
             Peer::zunowarstarted(eur) = 5;
             Peer::ishunting(eur) = true;
             Peer::makecounter(eur) = 9;
             Peer::makenukecounter(eur) = 9;
             Peer::buildcounter(eur) = 9;
         },
         {Panel::MOVE, Panel::HIJACK, Panel::HIJACKNUKE, Panel::FRAUD, Panel::CLOSE}},
        {"defeated: no army, no IT, no nukes of its own",
         [](Country& eur)
         {
             // With its own IT, army and nukes gone, only MAKENUKE and BUILD are left besides
             // FRAUD and CLOSE.
             Peer::instance(eur) = true;
             Peer::zunoit(eur) = 7;
             Peer::itlevel(eur) = 0;
             Peer::weaponlevel(eur) = 0;
             Peer::setNuclear(eur, 0);
         },
         {Panel::CLOSE, Panel::FRAUD, Panel::MAKENUKE, Panel::BUILD}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        start(PICTURES);
        setTicks(55000);
        c.arrange(eur());
        openEUR();
        // Every button is checked, so any button missing from the list must be inactive.
        for (int b = 0; b < Panel::BUTTON_COUNT; ++b)
        {
            // b is an int compared with the enum values in the list.
            const bool want = std::find(c.enabled.begin(), c.enabled.end(), b) != c.enabled.end();
            EXPECT_EQ(panel()->getButton(static_cast<B>(b))->isActive(), want) << "button " << b;
        }
    }
}

TEST_F(SDLCountryPanelTest, EveryButtonSitsInItsOwnRowWithItsTextAndIcon)
{
    Peer::zunoit(eur()) = 50;
    openEUR();
    // The computer, plane and nuke icons are 16 pixels wide; the text follows 2 pixels after.
    const struct
    {
        Panel::Button button;
        int x;
        int y;
        const char* text;
        const char* icon;
    } cases[] = {
        {Panel::HACK, 12, 60, "HACK - start hacking into computer systems", "computer_small.png"},
        {Panel::CANCEL, 12, 90, "CANCEL - stop hacking", nullptr},
        {Panel::CLONE, 12, 120, "CLONE - copy a new instance of ZUNO here", nullptr},
        {Panel::MAKE, 12, 150, "MAKE - start creating weapons", "plane_small.png"},
        {Panel::ATTACK, 12, 180, "ATTACK - attack this country with ZUNO forces", nullptr},
        {Panel::MOVE, 12, 210, "MOVE - move weapons to an other country", nullptr},
        {Panel::HUNT, 12, 240, "HUNT - start killing civilians", nullptr},
        {Panel::HIJACK, 12, 270, "HIJACK - use army of the country to attack an other country", nullptr},
        {Panel::FRAUD, 12, 300, "FRAUD - place false informations about an other country", nullptr},
        {Panel::MAKENUKE, 12, 330, "MAKENUKE - start creating nuclear weapons", "nuke_small.png"},
        {Panel::NUKE, 12, 360, "NUKE - launch ZUNO nuclear weapons", nullptr},
        {Panel::HIJACKNUKE, 12, 390, "HIJACKNUKE - launch nukes of the country", nullptr},
        {Panel::BUILD, 12, 420, "BUILD - build new ZUNO IT centers", nullptr},
        {Panel::SUPPORT, 12, 450, "SUPPORT", nullptr},
        {Panel::MOVENUKE, 12, 480, "MOVENUKE", nullptr},
        {Panel::STEAL, 12, 510, "STEAL", nullptr},
        {Panel::STEALNUKE, 12, 540, "STEALNUKE", nullptr},
        {Panel::CLOSE, 420 - 20, 10, "X", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const SDLLabel* button = panel()->getButton(c.button);
        EXPECT_EQ(button->getText(), c.text);
        const SDL_Rect r = button->getTextRect();
        // With an icon the text starts 18 pixels further on: HACK's text starts at 430 + 12 + 18 =
        // 460.
        EXPECT_EQ(r.x, PANELX + c.x + (c.icon ? 16 + 2 : 0));
        EXPECT_EQ(r.y, PANELY + c.y);
        if (c.icon)
        {
            // The icon's first pixel sits where the row starts.
            EXPECT_EQ(rgbAt(PANELX + c.x, PANELY + c.y), pictureColor(c.icon));
        }
        // No other button reaches into this one's text, so a press hits one button at most.
        for (int o = 0; o < Panel::BUTTON_COUNT; ++o)
        {
            if (o == c.button)
                continue;
            const SDLLabel* other = panel()->getButton(static_cast<Panel::Button>(o));
            // Bounds are inclusive, so a button that only touches this text's right or bottom edge
            // also fails.
            for (int y = r.y; y <= r.y + r.h; ++y)
                for (int x = r.x; x <= r.x + r.w; ++x)
                    ASSERT_FALSE(other->isInside(x, y)) << "button " << o << " at " << x << ":" << y;
        }
    }
}

TEST_F(SDLCountryPanelTest, ButtonsAreDrawnInTheColourOfTheirState)
{
    Peer::zunoit(eur()) = 50;
    openEUR();
    SDLLabel* hack = panel()->getButton(Panel::HACK);
    SDLLabel* cancel = panel()->getButton(Panel::CANCEL);
    SDLLabel* steal = panel()->getButton(Panel::STEAL);
    SDLLabel* close = panel()->getButton(Panel::CLOSE);

    // Enabled text is green, greyed text grey, the never-enabled ones black.
    const auto shows = [this](SDLLabel* label, SDL_Color colour)
    {
        // Packs the colour as 0xRRGGBB, the form rgbAt returns.
        const Uint32 want =
            static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
        const SDL_Rect r = label->getTextRect();
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                n += rgbAt(x, y) == want;
        return n;
    };
    EXPECT_GT(shows(close, SDLColors::green), 10);
    // CANCEL is greyed when EUR is not being hacked.
    EXPECT_GT(shows(cancel, SDLColors::gray), 10);
    EXPECT_EQ(shows(cancel, SDLColors::green), 0);
    // STEAL is never enabled, so it is drawn black.
    EXPECT_GT(shows(steal, SDLColors::black), 10);
    // With all 50 computers already under control, HACK is greyed.
    EXPECT_GT(shows(hack, SDLColors::gray), 10);
}

TEST_F(SDLCountryPanelTest, ThePageCarriesTheCountrysCodeAndIsRebuiltOnlyForAnotherCountry)
{
    openEUR();
    SDL_Surface* page = panel()->getPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->w, 420);
    EXPECT_EQ(page->h, 580);
    // The code in white at (20, 10) over the panel picture; the rest of the page is clear.
    int white = 0;
    for (int y = PANELY + 10; y < PANELY + 30; ++y)
        for (int x = PANELX + 20; x < PANELX + 60; ++x)
            white += rgbAt(x, y) == 0xc8c8c8u;
    EXPECT_GT(white, 20);
    EXPECT_EQ(rgbAt(PANELX + 300, PANELY + 40), pictureColor("countrypanel.png"));

    // A mark on the page tells whether it was built again.
    SDL_Rect mark = {400, 500, 1, 1};
    // A pixel inside the 420 x 580 page, which the panel picture does not cover with text.
    SDL_FillRect(page, &mark, 0xffff0000);
    pushKey(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(panel()->isActive());
    // Showing the same country again keeps the page, so the mark is still there.
    panel()->show(country("EUR"));
    EXPECT_EQ(SDLUserInterface::getPixel(panel()->getPage(), 400, 500), 0xffff0000u);
    panel()->show(country("USA"));
    ASSERT_NE(panel()->getPage(), nullptr);
    // Another country builds a new page, and the mark is gone.
    EXPECT_EQ(SDLUserInterface::getPixel(panel()->getPage(), 400, 500), 0u);
    EXPECT_EQ(panel()->getCountry(), country("USA"));
}

TEST_F(SDLCountryPanelTest, ThePanelStepsAsideForAPickAndTheSliderIsDrawnOverTheButtons)
{
    Peer::zunoweaponlevel(eur()) = 30;
    openEUR();
    const Uint32 panelcolour = pictureColor("countrypanel.png");
    EXPECT_EQ(rgbAt(PANELX + 300, PANELY + 40), panelcolour);

    press(Panel::MOVE);
    EXPECT_EQ(panel()->getState(), Panel::WAITING_MOVE_TO);
    EXPECT_EQ(Shell::selectLabel(*ui())->getText(), "Select country to move TO");
    // While a pick waits, the panel is not drawn and the map shows where it was.
    EXPECT_EQ(rgbAt(PANELX + 300, PANELY + 40), pictureColor("map_black.png"));

    // The frame that takes the answer still shows the map; the next one the panel and its slider.
    pick(USAX, USAY);
    // The pick has been taken, but this frame still shows the map.
    EXPECT_EQ(panel()->getState(), Panel::WAITING_MOVE);
    EXPECT_EQ(rgbAt(PANELX + 300, PANELY + 40), pictureColor("map_black.png"));
    frame();
    EXPECT_EQ(rgbAt(PANELX + 300, PANELY + 40), panelcolour);
    EXPECT_EQ(rgbAt(SLIDERX + 2, SLIDERY + 2), pictureColor("slider_back.png"));
    EXPECT_EQ(rgbAt(SLIDERX + 359, SLIDERY + 119), pictureColor("slider_back.png"));
    EXPECT_NE(rgbAt(SLIDERX - 1, SLIDERY - 1), pictureColor("slider_back.png"));
    EXPECT_EQ(panel()->getSlider()->getText(), "HOW MUCH WEAPONS TO MOVE?");
    // For MOVE the slider starts at all 30 weapons of ZUNO in EUR.
    EXPECT_EQ(panel()->getSlider()->getValue(), 30);
    // The close button does not act in a slider state.
    EXPECT_FALSE(panel()->getButton(Panel::CLOSE)->isActive());
    press(Panel::CLOSE);
    EXPECT_EQ(panel()->getState(), Panel::WAITING_MOVE);
}

TEST_F(SDLCountryPanelTest, SliderPromptsByState)
{
    const struct
    {
        Panel::PanelState state;
        const char* prompt;
    } cases[] = {
        {Panel::WAITING_MAKE, "HOW MUCH WEAPONS TO MAKE?"},
        {Panel::WAITING_MAKE_NUKE, "HOW MUCH NUKE TO MAKE?"},
        {Panel::WAITING_BUILD, "HOW MUCH IT TO BUILD?"},
        {Panel::WAITING_MOVE, "HOW MUCH WEAPONS TO MOVE?"},
        {Panel::WAITING_NUKE, "HOW MUCH NUKES TO LAUNCH?"},
        {Panel::WAITING_HIJACKNUKE, "HOW MUCH NUKES TO LAUNCH?"},
        {Panel::OPEN, nullptr},
        {Panel::WAITING_MOVE_TO, nullptr},
    };
    for (const auto& c : cases)
    {
        const char* prompt = Panel::sliderPrompt(c.state);
        // Null prompts become "(none)" so that strings are compared, not pointers.
        EXPECT_EQ(prompt ? std::string(prompt) : "(none)", c.prompt ? c.prompt : "(none)") << c.state;
    }
}

TEST_F(SDLCountryPanelTest, AnAmountAboveOneHundredStaysOnTheTrack)
{
    // More than the 0..100 track shows, so the slider's scale has to stretch.
    Peer::zunoweaponlevel(eur()) = 240;
    openEUR();
    press(Panel::MOVE);
    pick(USAX, USAY);
    frame();
    SDLSlider* slider = panel()->getSlider();
    EXPECT_EQ(slider->getValue(), 240);
    // The bar for all of it ends with the track (its grey border one pixel after).
    EXPECT_EQ(rgbAt(TRACKLEFT + TRACKWIDTH - 1, SLIDERY + 70), 0xc8c8c8u);
    EXPECT_NE(rgbAt(TRACKLEFT + TRACKWIDTH + 1, SLIDERY + 70), 0xc8c8c8u);
    // The right end of the track is all of it, the middle half.
    pushClick(TRACKLEFT + TRACKWIDTH, TRACKY);
    frame();
    EXPECT_EQ(slider->getValue(), 240);
    // Half the track is half of the maximum: 240 / 2 = 120.
    pushClick(TRACKLEFT + TRACKWIDTH / 2, TRACKY);
    frame();
    EXPECT_EQ(slider->getValue(), 120);

    // The next question starts again on a 0..100 track.
    ok();
    press(Panel::MAKE);
    // slide checks the value read back, so a scale still stretched to 240 would fail here.
    slide(50);
}

TEST_F(SDLCountryPanelTest, EscapeAbandonsAPickWhoseAnswerIsThenIgnored)
{
    Peer::zunoweaponlevel(eur()) = 30;
    openEUR();
    press(Panel::MOVE);
    // Escape while the panel waits for the country to move to.
    pushKey(SDLK_ESCAPE);
    frame();
    EXPECT_FALSE(panel()->isActive());
    // The prompt stays up; the next click on a country answers it and opens nothing.
    EXPECT_EQ(Shell::selectLabel(*ui())->getText(), "Select country to move TO");
    CommandLog log;
    pick(USAX, USAY);
    // The answer is taken by the abandoned pick, so no panel opens for it.
    EXPECT_FALSE(panel()->isActive());
    // The click after opens the panel afresh.
    openOn(USAX, USAY);
    EXPECT_EQ(panel()->getState(), Panel::OPEN);
    EXPECT_EQ(panel()->getCountry(), country("USA"));
    frame();
    // Neither the ignored answer nor the new opening sent a command.
    EXPECT_TRUE(log.commands().empty());
}

TEST_F(SDLCountryPanelTest, APressOutsideClosesItInEveryDrawnState)
{
    openEUR();
    press(Panel::BUILD);
    ASSERT_EQ(panel()->getState(), Panel::WAITING_BUILD);
    // In a slider state the slider's area counts as inside the panel.
    EXPECT_TRUE(panel()->isInside(SLIDERX + 10, SLIDERY + 10));
    EXPECT_FALSE(panel()->isInside(PANELX - 1, PANELY + 100));
    // A click on the sea, left of the panel, closes it even from a slider state.
    pushClick(SEAX, SEAY);
    frame();
    EXPECT_FALSE(panel()->isActive());
    // Opening again starts from OPEN.
    openEUR();
    EXPECT_EQ(panel()->getState(), Panel::OPEN);
}

TEST_F(SDLCountryPanelTest, WithoutItsPictureThePanelDrawsButEveryPressClosesIt)
{
    // Without its picture the panel has no area of its own.
    panel()->setBackground(nullptr);
    openEUR();
    EXPECT_GT(panel()->getButton(Panel::HACK)->getTextRect().w, 0);
    // The page with the country's code, in white at (20, 10), is drawn over the bare map.
    ASSERT_NE(panel()->getPage(), nullptr);
    int white = 0;
    for (int y = PANELY + 10; y < PANELY + 30; ++y)
        for (int x = PANELX + 20; x < PANELX + 60; ++x)
            white += rgbAt(x, y) == 0xc8c8c8u;
    EXPECT_GT(white, 20);
    // With no picture, a point on the HACK row is not inside the panel, so pressing it closes the
    // panel.
    EXPECT_FALSE(panel()->isInside(PANELX + 20, PANELY + 65));
    press(Panel::HACK);
    EXPECT_FALSE(panel()->isActive());
}

TEST_F(SDLCountryPanelTest, WithoutTheSliderPictureOnlyOKCanBeHit)
{
    Peer::zunoweaponlevel(eur()) = 30;
    openEUR();
    SDLSlider* slider = panel()->getSlider();
    // Leaves the slider with no picture, so its size is 0.
    slider->setBackground(nullptr, false);
    // Placed again as initialize would without the picture: a frame of size 0 in the panel's middle.
    slider->initialize(PANELX + 210, PANELY + 290, ui()->getFont(SDLUserInterface::FONTSMALL));
    // The track scale goes back to 0..100 as for a fresh question.
    slider->setMaxValue(100);
    press(Panel::MAKE);
    frame();
    // Presses where the track would start: no value change, no crash.
    pushClick(PANELX + 210, PANELY + 290);
    frame();
    EXPECT_EQ(slider->getValue(), 10);
    CommandLog log;
    // OK is reached by the same offsets from the middle and bottom as for a drawn slider, here
    // both at (PANELX + 210, PANELY + 290); the command sends 30 + 10 = 40.
    pushClick(PANELX + 210 - 20 + 4, PANELY + 290 - 20 + 6);
    frame();
    EXPECT_EQ(log.commands(), Commands{"make EUR 40"});
}

} // namespace
} // namespace ZUNO
