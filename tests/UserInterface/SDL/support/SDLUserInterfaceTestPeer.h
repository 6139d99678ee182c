/*
 * Static accessors that hand tests the graphical shell's map view, resources, full-screen screens
 * and widgets straight out of a given SDLUserInterface. The first three come back as references to
 * the interface's own members, so a test that drives them acts on the live objects. Each widget
 * accessor returns the pointer that the interface stores, with no copy or check, so the test sees
 * exactly what the shell draws and handles.
 */
#pragma once

#include "UserInterface/SDL/SDLUserInterface.h"

namespace ZUNO
{

// The graphical shell's widgets, map view and full-screen moments, for tests that drive or check one of them.
class SDLUserInterfaceTestPeer
{
public:
    static SDLMapView& map(SDLUserInterface& o) { return o.map; }
    static SDLResources& resources(SDLUserInterface& o) { return o.resources; }
    static SDLScreens& screens(SDLUserInterface& o) { return o.screens; }
    static SDLMessageBox* messageBox(SDLUserInterface& o) { return o.msgbox; }
    static SDLMessageBox* newsBox(SDLUserInterface& o) { return o.newsbox; }
    static SDLCalendar* calendar(SDLUserInterface& o) { return o.calendar; }
    static SDLSpeedBox* speedBox(SDLUserInterface& o) { return o.speedbox; }
    static SDLCountryPanel* countryPanel(SDLUserInterface& o) { return o.countrypanel; }
    static SDLCountryInfo* infoBox(SDLUserInterface& o) { return o.infobox; }
    static SDLLabel* itLabel(SDLUserInterface& o) { return o.itlabel; }
    static SDLLabel* weaponLabel(SDLUserInterface& o) { return o.weaponlabel; }
    static SDLLabel* nukeLabel(SDLUserInterface& o) { return o.nukelabel; }
    static SDLLabel* populationLabel(SDLUserInterface& o) { return o.populationlabel; }
    static SDLLabel* helpButton(SDLUserInterface& o) { return o.helplabel; }
    static SDLLabel* fullscreenButton(SDLUserInterface& o) { return o.fullscreenbutton; }
    static SDLLabel* selectLabel(SDLUserInterface& o) { return o.selectlabel; }
};

} // namespace ZUNO
