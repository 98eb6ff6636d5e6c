#pragma once
// A name of the field the glossary explains.
class Tpanel {};
