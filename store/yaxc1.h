/*
 * Declares the puzzle store, whose procedures take plat::Var arguments, write their results back
 * through them and answer with a plat::Status. The public members mirror the store's variables.
 * comparedate and readpuz2 use x, y, i, j, k, puzdd, puzmm, puzyy and custno as scratch, and
 * getpuznum sets file1, file1name, ff and filedata directly. The platform is held by pointer, so
 * it must outlive the object.
 */
#pragma once
#include <cstdint>
#include <string>

#include "platform/platform.h"
#include "platform/status.h"
#include "platform/var.h"

// The puzzle store: transfer record, target puzzle name, puzzle files and
// record lengths, info block and expiry, layout metrics.
class yaxc1 {
public:
    // Today's date and any other outside service come from the platform.
    explicit yaxc1(plat::Platform& p) : platform_(&p) {}

    // Public variables, in their interface order.
    std::int16_t maxx = 0, maxy = 0;
    // These carry the same names as the parameters of setup8 and setup1, but those methods write
    // the variables passed to them, not these.
    std::int16_t dm01 = 0, dm02 = 0, dm03 = 0, dm04 = 0, dm05 = 0, dm06 = 0, dm07 = 0, dm08 = 0,
                 dm09 = 0, dm10 = 0, dm11 = 0, dm12 = 0, dm13 = 0, dm14 = 0, dm15 = 0, dm16 = 0,
                 dm17 = 0, dm18 = 0, dm19 = 0, dm20 = 0;
    float f1f = 0;
    std::string file1;
    std::string file1name;
    // getpuznum sets this to 1.
    std::int16_t ff = 0;
    std::string filedata;
    std::int16_t puzl = 0;
    std::string puztype, puzdiff, puznum;
    std::string usedir;
    std::int32_t custnum = 0;
    std::string targetpuz;
    std::int16_t saved = 0, dmode = 0;
    std::string site;
    std::string custno;
    // readpuz2 fills these from the info block it decodes.
    std::int16_t puzdd = 0, puzmm = 0, puzyy = 0;
    std::int16_t ok = 0;
    // Each comparedate call overwrites these with today's date: j the month, i the day and k the
    // year.
    std::int16_t i = 0, j = 0, k = 0;
    // x and y carry date texts and info blocks between the steps of comparedate, encodeinfo and
    // readpuz2.
    std::string x, y, z;

    // Methods, in their interface order.
    plat::Status jadjust(plat::Var j);
    plat::Status decodeinfo(plat::Var x, plat::Var puzdd, plat::Var puzmm, plat::Var puzyy, plat::Var custno);
    plat::Status comparedate(plat::Var puzdd, plat::Var puzmm, plat::Var puzyy, plat::Var ok);
    // Builds a 16-character block in the same layout that decodeinfo reads.
    plat::Status encodeinfo(plat::Var x, plat::Var puzdd, plat::Var puzmm, plat::Var puzyy, plat::Var custno);
    plat::Status getpuznum(plat::Var usedir, plat::Var custnum, plat::Var targetpuz, plat::Var saved,
                           plat::Var dmode, plat::Var site);
    plat::Status gettypediffnum(plat::Var targetpuz, plat::Var puztype, plat::Var puzdiff, plat::Var puznum);
    plat::Status setup8(plat::Var maxx, plat::Var maxy, plat::Var f1f, plat::Var dm01, plat::Var dm02,
                        plat::Var dm03, plat::Var dm04, plat::Var dm05, plat::Var dm06, plat::Var dm07,
                        plat::Var dm08, plat::Var dm09, plat::Var dm10, plat::Var dm11, plat::Var dm12,
                        plat::Var dm13, plat::Var dm14, plat::Var dm15, plat::Var dm16, plat::Var dm17,
                        plat::Var dm18, plat::Var dm19, plat::Var dm20);
    plat::Status setup1(plat::Var maxx, plat::Var maxy, plat::Var f1f, plat::Var dm01, plat::Var dm02,
                        plat::Var dm03, plat::Var dm04, plat::Var dm05, plat::Var dm06, plat::Var dm07,
                        plat::Var dm08, plat::Var dm09, plat::Var dm10, plat::Var dm11, plat::Var dm12,
                        plat::Var dm13, plat::Var dm14, plat::Var dm15, plat::Var dm16, plat::Var dm17,
                        plat::Var dm18, plat::Var dm19, plat::Var dm20);
    plat::Status puzl0(plat::Var targetpuz, plat::Var puzl);
    plat::Status readpuzzle(plat::Var targetpuz, plat::Var filedata, plat::Var puzl, plat::Var ff);
    plat::Status writepuzzle(plat::Var targetpuz, plat::Var filedata, plat::Var puzl, plat::Var ff);
    // puztype is accepted but never read.
    plat::Status readpuz1(plat::Var saved, plat::Var usedir, plat::Var puztype, plat::Var targetpuz,
                          plat::Var file1, plat::Var puzl, plat::Var file1name, plat::Var filedata,
                          plat::Var ff);
    plat::Status readpuz2(plat::Var filedata, plat::Var usedir, plat::Var targetpuz, plat::Var ok,
                          plat::Var saved);

private:
    // comparedate takes today's date from this platform.
    plat::Platform* platform_;
};

// The program's one shared instance, made on first use (Pinframe reaches
// `site` through it); a different object from a game's own.
yaxc1& yaxc1Global(plat::Platform& p);
