#include "Country.h"

#include "Config.h"
#include "CountryRules.h"
#include "IAudioManager.h"
#include "Logger.h"
#include "Missile.h"
#include "Random.h"
#include "SaveLoad.h"
#include "World.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>

// Warfare: the war with ZUNO's forces, wars between countries, nuclear launches and impacts, and ZUNO's
// hijacks of armies and missiles.

namespace ZUNO
{

namespace
{

// A 64-bit sum as an int, clamped to the range of int.
int clampToInt(long long value)
{
    return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, value)));
}

} // namespace

// The daily diplomacy asks a country to attack itself thousands of times a game: the refusal's line is
// put together in one buffer and written at once, a fraction of the cost of writing it piece by piece.
void Country::logSelfAttack() const
{
    static const char tail[] = " will not attack itself!\n";
    char line[64];
    if (!Logger::isOn(ERROR))
        return;
    if (countrycode.size() + sizeof(tail) > sizeof(line))
    {
        ZUNO_LOG(ERROR) << countrycode << " will not attack itself!" << std::endl;
        return;
    }
    std::memcpy(line, countrycode.data(), countrycode.size());
    std::memcpy(line + countrycode.size(), tail, sizeof(tail) - 1);
    Logger::writeLine(ERROR, line, countrycode.size() + sizeof(tail) - 1);
}

bool Country::canZunoAttack() const
{
    return zunowarstarted == 0 && zunoweaponlevel > 0;
}

void Country::attack(const std::string& attacker)
{
    markChanged();
    if (attacker == countrycode)
    {
        logSelfAttack();
        return;
    }
    World* w = getWorld();
    long long diplmodifier = 0;
    if (attacker.empty())
    {
        if (!canZunoAttack())
            return;
        newsEvent(NewsFeed::ATTACKED_BY_ZUNO, "");
        // Dated half an alarm time ahead: the battle periods start counting one and a half alarm times
        // after ZUNO's attack.
        zunowarstarted = now() + (Config::ALARM_TIME_HOURS / 2) * Config::TICKS_PER_HOUR;
        diplmodifier = static_cast<long long>(zunonuclearlevel) * 10 -
                       static_cast<long long>(nuclearlevel) * 10 +
                       static_cast<long long>(w->getWarCount()) * 2 + 75 + zunoweaponlevel - weaponlevel;
        warcount += 2;
        // Sympathy for the victim.
        ensurePartners();
        for (Partner& p : partners)
        {
            if (p.country)
                changeAttitude(theirAttitude(p), 10);
        }
    }
    else
    {
        Country* c = w->getCountry(attacker);
        if (!c)
        {
            ZUNO_LOG(ERROR) << "ERROR: " << countrycode << " attacked by unknown country " << attacker
                            << std::endl;
            return;
        }
        if (std::find(war.begin(), war.end(), c) != war.end())
            return;
        newsEvent(NewsFeed::ATTACKED, attacker);
        // The owed ticks may have gone past the war period while there was no war (see owedCounter).
        settlePeriods();
        if (warspare.empty())
            war.push_back(c);
        else
        {
            war.splice(war.end(), warspare, warspare.begin());
            war.back() = c;
        }
        // Attitudes toward the victim grow stronger in both directions.
        ensurePartners();
        for (Partner& p : partners)
        {
            if (p.country)
            {
                int& theirs = theirAttitude(p);
                theirs = boundAttitude(static_cast<long long>(theirs * 1.1));
            }
        }
    }
    makecounter = 0;
    makenukecounter = 0;

    findSupporters(clampToInt(diplmodifier));
    if (attacker.empty())
        sendSupportArmies(supporters, 3);
    reportSupport(supporters);
}

void Country::attackZUNO()
{
    markChanged();
    if (zunowarstarted != 0)
        return;
    World* w = getWorld();
    message("WARNING: attack against ZUNO forces");
    newsEvent(NewsFeed::ZUNO_ATTACKED, "");
    zunowarstarted = now();
    const long long diplmodifier =
        static_cast<long long>(zunonuclearlevel) * 5 - static_cast<long long>(nuclearlevel) * 10 +
        (static_cast<long long>(w->getWarCount()) + 20) * 2 + zunoweaponlevel - weaponlevel;
    warcount += 1;
    size_t hint = 0;
    for (const auto& entry : diplomacy)
    {
        Country* c = w->getCountry(entry.first, hint);
        if (c)
            changeAttitude(c->diplomacy[countrycode], 5);
    }
    findSupporters(clampToInt(diplmodifier));
    sendSupportArmies(supporters, 4);
    makecounter = 0;
    makenukecounter = 0;
    reportSupport(supporters);
    playSound(IAudioManager::SoundAttacked);
}

void Country::updateZunoWar(int ticks)
{
    const long long day = ticksFor(DAY_HOURS);
    lastforcescheck += ticks;
    while (lastforcescheck > day)
    {
        lastforcescheck -= day;
        checkZunoForces();
    }

    if (zunowarstarted == 0 || now() - zunowarstarted <= Config::ALARM_TIME_HOURS * Config::TICKS_PER_HOUR)
    {
        lastzunowarcheck = 0;
        return;
    }
    // Battles stop once the war against ZUNO has ended: later periods of the same update would fight
    // forces that are gone. Their time is dropped with them, as the next update would drop it; kept, a
    // long update would carry it into a save file that its loader then refuses.
    const long long period = ticksFor(ZUNO_BATTLE_HOURS);
    lastzunowarcheck += ticks;
    while (lastzunowarcheck > period)
    {
        lastzunowarcheck -= period;
        if (!fightZunoBattle())
        {
            lastzunowarcheck = 0;
            return;
        }
    }
}

void Country::checkZunoForces()
{
    const int ch1 = weaponlevel > 0 ? static_cast<int>(zunoweaponlevel * 100.0 / weaponlevel) : 0;
    const int ch2 =
        zunonuclearlevel > 0
            ? static_cast<int>(zunonuclearlevel * 100.0 / (nuclearlevel != 0 ? nuclearlevel : 10.0))
            : 0;
    const int r1 = Random::below(400);
    const int r2 = Random::below(500);
    if (ch1 > 0 || ch2 > 0)
        ZUNO_LOG(DEBUG) << countrycode << " zunoattack check: ch1 = " << ch1 << " ch2 = " << ch2
                        << "; r1 = " << r1 << " r2 = " << r2 << std::endl;
    if (weaponlevel > 0 && (r1 < ch1 || r2 < ch2))
    {
        newsEvent(NewsFeed::ATTACKED_BY_ZUNO, "");
        message("WARNING: This country considers your forces an attack");
        attackZUNO();
        return;
    }
    if (weaponlevel <= 0)
        othersFightZunoForces();
}

// No army left here: every country not at war with this one, itself included, may send its army or strike
// ZUNO's forces with missiles; both grow likelier once nobody is left here.
void Country::othersFightZunoForces()
{
    World* w = getWorld();
    const std::vector<Country*>& countries = w->getCountryOrder();
    if (fightersgeneration != tablesgeneration || fighters.size() != countries.size())
    {
        fighters.assign(countries.size(), {nullptr, nullptr});
        fightersgeneration = tablesgeneration;
    }
    // Taken once: the moves and launches below take only the humans' forces, and arrive in a later
    // update, so ZUNO's forces here and the people here stay as they are through the walk.
    const long long halfweapons = zunoweaponlevel / 2;
    const long long zunoforces = static_cast<long long>(zunoweaponlevel) + zunonuclearlevel;
    const bool nobody = population == 0;
    size_t i = 0;
    for (Country* c : countries)
    {
        auto& fighter = fighters[i++];
        if (std::find(war.begin(), war.end(), c) != war.end())
            continue;
        // Looked up (and added when missing) the first time: nothing erases it but a replaced table.
        if (fighter.first != c || !fighter.second)
            fighter = {c, &c->diplomacy[countrycode]};
        int& theirs = *fighter.second;
        long long chance = (halfweapons + (-static_cast<long long>(theirs)) / 10) / 50;
        if (nobody)
            chance += 10;
        ZUNO_LOG(DEBUG) << "ZUNOATTACK chance: " << chance << " from " << c->countrycode << std::endl;
        if (Random::below(100) < chance)
            w->moveArmy(c->countrycode, countrycode, c->weaponlevel / 2);
        if (c->nuclearlevel <= 0)
            continue;
        long long nukechance = static_cast<long long>(c->nuclearlevel) - theirs / 10 + zunoforces;
        nukechance = (nukechance - c->population / 10000000) / 10;
        if (nobody)
            nukechance += 25;
        if (!(Random::below(100) < nukechance))
            continue;
        int amount = c->nuclearlevel / 2;
        if (zunonuclearlevel > c->nuclearlevel)
            amount += zunonuclearlevel / c->nuclearlevel;
        else if (zunonuclearlevel != 0)
            amount -= c->nuclearlevel / zunonuclearlevel;
        c->nuclearLaunch(countrycode, amount);
        changeAttitude(theirs, 10);
    }
}

// Losses are clamped at 0 here already: later steps of the same update take square roots of them.
bool Country::fightZunoBattle()
{
    markChanged();
    const float ratio = static_cast<float>(zunoit) / static_cast<float>(itlevel + 1);
    const int countrystrength = static_cast<int>((2.0f - ratio) * static_cast<float>(weaponlevel));
    const int zunostrength = static_cast<int>((ratio + 1.0f) * static_cast<float>(zunoweaponlevel));
    if (countrystrength + zunostrength < 1)
    {
        loseInstance(LOSS_NO_FORCES);
        zunowarstarted = 0;
        return false;
    }
    const int result = Random::draw() % (countrystrength + zunostrength);
    ZUNO_LOG(DEBUG) << countrycode << " WAR: country weapons: " << weaponlevel
                    << "\tzuno weapons: " << zunoweaponlevel << std::endl;
    ZUNO_LOG(DEBUG) << countrycode << " WAR: countrystr: " << countrystrength << "\tzunostr: " << zunostrength
                    << "\tresult: " << result << std::endl;

    if (Random::draw() % 100 < zunoweaponlevel * 2)
        weaponlevel = std::max(0, weaponlevel - 1);
    if (Random::draw() % 100 < weaponlevel * 2)
        zunoweaponlevel = std::max(0, zunoweaponlevel - 1);

    // A result equal to zunostrength counts for both sides.
    if (result >= zunostrength)
        humansWinZunoBattle();
    if (result <= zunostrength)
        zunoWinsBattle();
    return zunowarstarted != 0;
}

// ZUNO loses a weapon level here; with none left it loses a nuke, and with none of those either its
// instance here is destroyed.
void Country::humansWinZunoBattle()
{
    markChanged();
    ZUNO_LOG(DEBUG) << countrycode << " WAR: " << countrycode << " wins a battle" << std::endl;
    population = std::max(0LL, population - Config::HUMANS_PER_WEAPON);
    zunoweaponlevel -= 1;
    if (zunoweaponlevel > 0)
        return;
    zunoweaponlevel = 0;
    if (zunoit > 0 && Random::draw() % 10 == 0)
    {
        zunoit -= 1;
        if (zunoit == 0)
            loseLastBackdoor(LOSS_BATTLE_BACKDOOR);
    }
    zunonuclearlevel -= 1;
    if (zunonuclearlevel > 0)
        return;
    zunonuclearlevel = 0;
    // The warning below says it all.
    if (instance)
        noteInstanceLoss(LOSS_DESTROYED);
    instance = false;
    message("WARNING: Your instance has been destroyed!");
    newsEvent(NewsFeed::INSTANCE_DESTROYED, "");
    getWorld()->setDiscovered();
    discovertime = now();
    discovercount += 1;
    zunowarstarted = 0;
}

// The country loses a weapon level; with its army gone it is defeated: ZUNO takes over its computers and
// its missiles, and the others' attitudes toward it sink.
void Country::zunoWinsBattle()
{
    markChanged();
    ZUNO_LOG(DEBUG) << countrycode << " WAR: ZUNO wins a battle" << std::endl;
    population = std::max(0LL, population - 2LL * Config::HUMANS_PER_WEAPON);
    weaponlevel -= 1;
    if (weaponlevel > 0)
        return;
    message("INFO: You've defeated this country!");
    // The backdoors come back: an instance that had lost the last one stays.
    if (zunoit < itlevel)
    {
        zunoit = itlevel;
        backdoorloss = nullptr;
    }
    zunonuclearlevel = nuclearlevel;
    nuclearlevel = 0;
    weaponlevel = 0;
    itlevel = 0;
    zunowarstarted = 0;
    for (const auto& entry : getWorld()->getCountryList())
    {
        changeAttitude(entry.second->diplomacy[countrycode], -10);
        diplomacy[entry.first] = 0;
    }
}

void Country::updateWar(int ticks)
{
    markChanged();
    const long long period = ticksFor(WAR_BATTLE_HOURS);
    lastwarcheck += ticks;
    while (lastwarcheck > period)
    {
        lastwarcheck -= period;
        for (auto it = war.begin(); it != war.end();)
        {
            Country* e = *it;
            if (!e)
            {
                ZUNO_LOG(ERROR) << "ERROR: You shouldn't see this, war list refers to NULL!" << std::endl;
                ++it;
                continue;
            }
            if (!fightWar(e))
            {
                ++it;
                continue;
            }
            makePeace(e);
            const auto next = std::next(it);
            warspare.splice(warspare.end(), war, it);
            it = next;
        }
    }
}

// Both sides warm to each other and the enemy forgets the war; the caller drops the enemy from this
// country's list, which it is walking.
void Country::makePeace(Country* e)
{
    markChanged();
    changeAttitude(diplomacy[e->countrycode], 10);
    changeAttitude(e->diplomacy[countrycode], 10);
    newsEvent(NewsFeed::PEACE, e->countrycode);
    e->endWarWith(this);
    ZUNO_LOG(DEBUG) << "war over, deleting " << e->countrycode << " from list of " << countrycode
                    << std::endl;
}

// Drops every entry of e from the war list, keeping the nodes.
void Country::endWarWith(Country* e)
{
    markChanged();
    for (auto it = war.begin(); it != war.end();)
    {
        const auto next = std::next(it);
        if (*it == e)
            warspare.splice(warspare.end(), war, it);
        it = next;
    }
}

// Losses are clamped at 0 here already, as in the battles against ZUNO.
bool Country::fightWar(Country* e)
{
    markChanged();
    e->markChanged();
    const int countrystrength = weaponlevel;
    const int otherstrength = e->weaponlevel;
    if (countrystrength + otherstrength == 0)
    {
        message("WAR: Devastating war");
        return true;
    }
    const int result = Random::draw() % (countrystrength + otherstrength);
    if (Random::draw() % 100 < e->weaponlevel * 2)
        weaponlevel = std::max(0, weaponlevel - 1);
    if (Random::draw() % 100 < weaponlevel * 2)
        e->weaponlevel = std::max(0, e->weaponlevel - 1);

    if (result >= otherstrength)
    {
        e->population = std::max(0LL, e->population - Config::HUMANS_PER_WEAPON / 10);
        e->weaponlevel = std::max(0, e->weaponlevel - 1);
        if (e->weaponlevel <= 0)
        {
            message("WAR: all forces of ", e->countrycode, " have been destroyed!");
            return true;
        }
    }
    else
    {
        population = std::max(0LL, population - Config::HUMANS_PER_WEAPON / 10);
        weaponlevel = std::max(0, weaponlevel - 1);
        if (weaponlevel <= 0)
        {
            message("WAR: all forces of ", countrycode, " have been destroyed!");
            return true;
        }
    }

    return Random::draw() % 100 < peaceChance(e);
}

// Large armies keep a war going, friendly attitudes end it; every war may end in each cycle.
int Country::peaceChance(Country* e)
{
    long long attitudes = static_cast<long long>(diplomacy[e->countrycode]) + 50 + e->diplomacy[countrycode];
    if (attitudes < 0)
        attitudes = 0;
    const float weaker = static_cast<float>(std::min(weaponlevel, e->weaponlevel));
    const int peacechance = static_cast<int>((100.0f - static_cast<float>(std::pow(weaker, 2.0))) +
                                             static_cast<float>(attitudes));
    return std::max(peacechance, 10);
}

namespace
{

// Puts a salvo from the country with code from in flight and hands it to the world; a salvo that cannot
// leave (a target that is no country, too few missiles) is dropped. True when it left.
bool launchSalvo(World* w, const std::string& from, const std::string& target, int amount,
                 Transit::Owner owner)
{
    Missile* missile = new Missile(from, target, amount, owner);
    missile->initialize();
    if (missile->amount >= 1)
    {
        w->addMissile(missile);
        return true;
    }
    ZUNO_LOG(DEBUG) << from << " can't launch missile to " << target << ", amount = " << amount << std::endl;
    delete missile;
    return false;
}

} // namespace

bool Country::nuclearLaunch(const std::string& target, int amount)
{
    if (amount < 1)
        return false;
    const bool launched = launchSalvo(getWorld(), countrycode, target, amount, Transit::HUMAN);
    // Intended: the launch sound plays even when no missile left.
    playSound(IAudioManager::SoundNuclearLaunch);
    return launched;
}

// The player's launch: a refusal is told to the player, who asked for it.
bool Country::zunoNuclearLaunch(const std::string& target, int amount)
{
    if (amount < 1)
        return false;
    const bool launched = launchSalvo(getWorld(), countrycode, target, amount, Transit::ZUNO);
    if (!launched)
    {
        if (!getWorld()->getCountry(target))
            message("ERROR: Invalid country code to attack");
        else
            message("ERROR: Can't launch " + std::to_string(amount) + " nukes to " + target + ", only " +
                    std::to_string(zunonuclearlevel) + " here");
    }
    // Intended: the launch sound plays even for a refused launch.
    playSound(IAudioManager::SoundNuclearLaunch);
    return launched;
}

// Every loss is clamped at 0 here: missiles land before the countries update, and the processes take
// square roots of the population and the weapon levels before fix() runs.
void Country::nuclearImpact(int amount, const std::string& source)
{
    markChanged();
    newsEvent(NewsFeed::NUCLEAR_IMPACT, "");
    if (instance)
        message("WAR: Nuclear strike from ", source, "");
    const long long hit = std::max(0, amount);

    // population * hit / 100 without the product: population = 100q + r.
    const long long killed = 1000000 + (population / 100) * hit + (population % 100) * hit / 100;
    population = std::max(0LL, population - killed);
    weaponlevel =
        static_cast<int>(std::max(0LL, weaponlevel - (static_cast<long long>(weaponlevel) * hit / 40 + hit)));
    zunoweaponlevel = static_cast<int>(
        std::max(0LL, zunoweaponlevel - (static_cast<long long>(zunoweaponlevel) * hit / 100 + hit / 2)));
    // Kept within what a save record holds; strikes that pile up beyond it could never be saved.
    radioactivity = static_cast<int>(std::min<long long>(SaveLoad::MAX_LEVEL, radioactivity + hit));

    Country* from = getWorld()->getCountry(source);
    long long dipl = hit * 10 + (from ? from->warcount : 0) + warcount;
    if (dipl < 10)
        dipl = 10;
    int& anger = diplomacy[source];
    changeAttitude(anger, -dipl);

    if (from && nuclearlevel != 0 && Random::draw() % 100 < -static_cast<long long>(anger))
    {
        long long launch = static_cast<long long>(nuclearlevel) * -static_cast<long long>(anger) / 100;
        if (launch < nuclearlevel / 2)
            launch = nuclearlevel / 2;
        else if (launch > nuclearlevel)
            launch = nuclearlevel;
        nuclearLaunch(source, static_cast<int>(launch));
    }
    playSound(IAudioManager::SoundNuclearImpact);
}

// The IT term divides by the humans' IT level; a country without IT of its own (defeated by ZUNO) counts as
// level 1, the easiest case, since ZUNO controls all of its systems.
long long Country::getHijackChance(Country* targ)
{
    const long long diplsum =
        static_cast<long long>(diplomacy[targ->countrycode]) + targ->diplomacy[countrycode];
    const long long itterm = 2LL * zunoit / (itlevel > 0 ? itlevel : 1);
    return 2LL * zunoit - diplsum / 5 + itterm - 2LL * getWorld()->getUnveilCount();
}

void Country::hijackFailed()
{
    message("WARNING: Your attempt has failed");
    if (Random::draw() % 100 < itlevel && !isInSafeWeek())
        unveil();
}

void Country::hijackAttack(const std::string& target)
{
    if (weaponlevel < 1)
        return;
    if (zunoit < 1)
    {
        message("ERROR: Can't hijack army without hacking into the systems!");
        return;
    }
    Country* targ = getWorld()->getCountry(target);
    if (!targ)
    {
        message("ERROR: Invalid country code to attack");
        return;
    }
    if (Random::draw() % 100 < getHijackChance(targ))
    {
        changeAttitude(targ->diplomacy[countrycode], -15);
        targ->attack(countrycode);
        return;
    }
    hijackFailed();
}

void Country::hijackNukeAttack(const std::string& target, int amount)
{
    if (zunoit < 1)
    {
        message("ERROR: Can't hijack nuke without hacking into the systems!");
        return;
    }
    Country* targ = getWorld()->getCountry(target);
    if (!targ)
    {
        message("ERROR: Invalid country code to attack");
        return;
    }
    // A negative amount would raise the chance; the interpreter refuses it already.
    if (amount < 1)
    {
        ZUNO_LOG(ERROR) << "ERROR: " << countrycode << " hijack of " << amount << " nukes refused"
                        << std::endl;
        return;
    }
    if (Random::draw() % 100 < getHijackChance(targ) - amount)
    {
        changeAttitude(targ->diplomacy[countrycode], -(2LL * amount + 25));
        if (!nuclearLaunch(target, amount))
            message("ERROR: Can't launch " + std::to_string(amount) + " nukes to " + target + ", only " +
                    std::to_string(nuclearlevel) + " here");
        return;
    }
    hijackFailed();
}

} // namespace ZUNO
