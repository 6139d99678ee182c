#pragma once

#include <string>

namespace ZUNO
{

class Country;
class IAudioManager;
class IClock;
class IUserInterface;
class World;

// The front-end factory: each program hands one to the driver, which builds the world, the clock,
// the countries, the user interface and the audio manager of that front end's kind through it.
class IInitializer
{
public:
    virtual ~IInitializer() = default;

    // Prepares the front end (window and fonts, or nothing).
    virtual void initialize() = 0;
    // The game clock; the world takes ownership.
    virtual IClock* createClock() = 0;
    // A new country of the front end's kind; the world takes ownership.
    virtual Country* createCountry(std::string code) = 0;
    // The user interface; the driver takes ownership.
    virtual IUserInterface* createUI() = 0;
    // A new World built with this factory; the driver takes ownership.
    virtual World* createWorld() = 0;
    // The audio manager, or null; the driver does not own it.
    virtual IAudioManager* createAudioManager() = 0;
};

} // namespace ZUNO
