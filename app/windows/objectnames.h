// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLatin1String>

// The object names of the windows and their controls. Tests, accessibility
// tools and the end-to-end suite find controls by them, so they never
// change; they follow the names the window was first laid out with.
namespace szpulex::app::ObjectNames {

using Name = QLatin1String;

// Main window and its header.
inline constexpr Name mainWindow("Main_Form");
inline constexpr Name appName("LblAppName");
inline constexpr Name description("LblDesc");
inline constexpr Name portalLink("LblWob");
inline constexpr Name writtenFor("LblWritten");
inline constexpr Name spoolsPicture("ImgMainImage");
inline constexpr Name portalLogo("ImgWob");
inline constexpr Name version("LblVersion");
inline constexpr Name helpButton("SbnHelpFiles");
inline constexpr Name authorCaption("LblAuthor");
inline constexpr Name authorLink("LblNodar");

// "Dane producenta": the manufacturer's data.
inline constexpr Name originPanel("GbOriginal");
inline constexpr Name capacityCaption("Label1");
inline constexpr Name originDiameterCaption("LblOriginDia");
inline constexpr Name originDiameter("CbxOriginDia");
inline constexpr Name originDiameterUnit("Lblmm1");
inline constexpr Name originLength("LEdtOriginLength");
inline constexpr Name originLengthUnit("Lblm1");
inline constexpr Name perTurn("LEdtPerTurn");
inline constexpr Name perTurnUnit("Lblcm");

// "Twoja żyłka": the user's line and the capacity.
inline constexpr Name myLinePanel("GbMyLine");
inline constexpr Name myDiameterCaption("LblMyDia");
inline constexpr Name myDiameter("CbxMyDia");
inline constexpr Name myDiameterUnit("Lblmm2");
inline constexpr Name capacityResultCaption("LblMyLength");
inline constexpr Name capacityLength("EdtNewLength");
inline constexpr Name capacityTurns("EdtResultTurns1");
inline constexpr Name calculateCapacity("BtnCalcCap");

// "Podkład (opcjonalnie)": the backing.
inline constexpr Name backingPanel("GbBacking");
inline constexpr Name availableLength("LEdtAvailableL");
inline constexpr Name availableLengthUnit("Lblm2");
inline constexpr Name backingDiameterCaption("LblBackingDia");
inline constexpr Name backingDiameter("CbxBackingDia");
inline constexpr Name backingDiameterUnit("Lblmm3");
inline constexpr Name backingResultCaption("LblBackingLength");
inline constexpr Name backingLength("EdtBackingLength");
inline constexpr Name backingTurns("EdtResultTurns2");
inline constexpr Name calculateBacking("BtnCalcBack");

// The invalid-input balloon.
inline constexpr Name balloon("BlnInvalidInput");

// The help window.
inline constexpr Name helpWindow("Help_Form");
inline constexpr Name manual("MemManual");
inline constexpr Name closeHelp("BtnClose");

// An integer field's caption is named after the field.
inline constexpr Name fieldCaptionSuffix("Label");

} // namespace szpulex::app::ObjectNames
