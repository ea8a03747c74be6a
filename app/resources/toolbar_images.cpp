#include "app/resources/resource_data.h"

#include <iterator>

#include "app/resources/resource_ids.h"

namespace kyv::app::resources {

namespace {

// Toolbar 30101: open (a folder opening, with a curved arrow), save (a diskette),
// help (a question mark on a blue disc), 16 x 16 each on the grey of a button face.
const char* const toolbar_strip_xpm[] = {
    "48 16 9 1",
    ". c #C0C0C0",
    "B c #0000FF",
    "d c #808000",
    "k c #000000",
    "n c #008080",
    "r c #808080",
    "s c #E0E0E0",
    "w c #FFFFFF",
    "y c #FFFF00",
    "................................................",
    "..........kkk....kkkkkkkkkkkkkk......kkkkkk.....",
    ".........k...k.k.knkwwwwwwwwknk....kkBBBBBBkk...",
    "..............kk.knkwwwwwwwwknk...kkBBBBBBBBkk..",
    ".kkk.........kkk.knkwrrrrrrwknk...kBBBwwwwBBBk..",
    "kyyyk............knkwwwwwwwwknk..kBBBwwBBwwBBBk.",
    "kwyyykkkkkkkk....knkwrrrrrrwknk..kBBBBBBBwwBBBk.",
    "kyyyyyyyyyyyk....knkwwwwwwwwknk..kBBBBBBwwBBBBk.",
    "kyyyyyyyyyyyk....knnkkkkkkkknnk..kBBBBBwwBBBBBk.",
    "kyyyyyykkkkkkkkk.knnnnnnnnnnnnk..kBBBBBwwBBBBBk.",
    "kyyyyykdddddddk..knnsssssssssnk..kBBBBBBBBBBBBk.",
    "kyyyykdddddddk...knnsskkssssnnk...kBBBBwwBBBBk..",
    "kyyykdddddddk....knnsskkssssnnk...kkBBBBBBBBkk..",
    "kyykdddddddk.....knnsskkssssnnk....kkBBBBBBkk...",
    "kkkkkkkkkkk.......kkkkkkkkkkkkk......kkkkkk.....",
    "................................................",
};

// ICON1: a packed column with two beds under their liquid distributors, the
// vapour feed low on the left and the liquid feed high on the right.
const char* const program_icon_xpm[] = {
    "32 32 7 1",
    "  c None",
    "B c #0000FF",
    "D c #704010",
    "G c #E03020",
    "P c #C88040",
    "S c #A8B8C8",
    "k c #000000",
    "               kk               ",
    "             kkkkkk             ",
    "           kkSSSSSSkk           ",
    "          kSSSSSSSSSSk          ",
    "          kSSSSSSSSSSk          ",
    "          kSBSSBSSBSSkkkkkk     ",
    "          kkkkkkkkkkkkBBBBB     ",
    "          kDPPDPPDPPDkkkkkk     ",
    "          kPPDPPDPPDPk          ",
    "          kPDPPDPPDPPk          ",
    "          kDPPDPPDPPDk          ",
    "          kPPDPPDPPDPk          ",
    "          kPDPPDPPDPPk          ",
    "          kDPPDPPDPPDk          ",
    "          kkkkkkkkkkkk          ",
    "          kSBSSBSSBSSk          ",
    "          kkkkkkkkkkkk          ",
    "          kPPDPPDPPDPk          ",
    "          kPDPPDPPDPPk          ",
    "          kDPPDPPDPPDk          ",
    "          kPPDPPDPPDPk          ",
    "          kPDPPDPPDPPk          ",
    "          kDPPDPPDPPDk          ",
    "          kPPDPPDPPDPk          ",
    "          kkkkkkkkkkkk          ",
    "     kkkkkkSSSSSSSSSSk          ",
    "     GGGGGkSSSSSSSSSSk          ",
    "     kkkkkkSSSSSSSSSSk          ",
    "          kSSSSSSSSSSk          ",
    "           kkSSSSSSkk           ",
    "             kkkkkk             ",
    "               kk               ",
};

} // namespace

std::vector<kit::image_resource> bitmaps()
{
    return {
        {ids::toolbar_main, "", 48, 16, toolbar_strip_xpm, static_cast<int>(std::size(toolbar_strip_xpm))}};
}

std::vector<kit::image_resource> icons()
{
    return {{0, ids::icon_program, 32, 32, program_icon_xpm, static_cast<int>(std::size(program_icon_xpm))}};
}

} // namespace kyv::app::resources
