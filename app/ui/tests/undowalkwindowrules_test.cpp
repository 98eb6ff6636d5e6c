// The rules every step of the window keeps: OK with nothing changed is no
// step and leaves the file, in both editions; a print is no edit; a recording
// step after a settings step is undone first and gives each point's bytes
// back. Through the shown main window on a bundled sample.

#include "app/ui/tests/undowalkwindow.h"
#include "core/ui/tests/modalanswers.h"

#include <QComboBox>
#include <QFileDialog>
#include <QTabWidget>

#include <string>
#include <type_traits>
#include <vector>

namespace app_ui_undowalkwindowrules_test_file {

namespace {

using namespace AppTest;

// Settings of each kind of part, then a recording step of the window after
// them: the tree moved in its object dialog, every array wired anew in the
// circuit configuration. Undo, Undo, Redo, Redo give each point's setting and
// saved bytes back, and what the later edit set after the last Redo.
TEST_F(UndoWalkWindow, EachSettingThenARecordingStep) {
    for (const TLaterEdit& later : {TreeMoved(), CircuitsWired()}) {
        EachSettingThen(later, "house");
    }
}

// The same with the roof-plan editor of the roof house's house, and with the
// design wizard's build on the house, as the later edit.
TEST_F(UndoWalkWindow, EachSettingThenTheRoofPlanEditor) {
    EachSettingThen(RoofPlanEdited(), "roofhouse");
}

TEST_F(UndoWalkWindow, EachSettingThenTheWizardsBuild) {
    EachSettingThen(WizardBuilt(), "house");
}

// The same with the building plan editor of the plant's hall as the later
// edit: its rack layout drawn anew and filled with modules.
TEST_F(UndoWalkWindow, EachSettingThenTheBuildingPlanEditor) {
    EachSettingThen(BuildingPlanEdited(), "plant");
}

// A print or its preview is no edit: every page the window prints, in both
// orientations, leaves the file Save writes and makes no step.
TEST_F(UndoWalkWindow, PrintingAPageIsNoEdit) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    drawBeforeSave_ = true;
    Tkage& document = *sample.core.GetDocument();
    const std::size_t steps = document.GetUndoCount();
    const struct {
        const char* name;
        App::TMainForm::TPageMethod method;
    } pages[] = {
        {"3D CAD", &App::TMainForm::DrawCadPage},
        {"wiring", &App::TMainForm::DrawWiringPage},
        {"I-V and wiring", &App::TMainForm::DrawIvWiringPage},
        {"power", &App::TMainForm::DrawPowerPrintPage},
        {"summary", &App::TMainForm::DrawTotalV2Pages},
        {"locus", &App::TMainForm::DrawLocusPage},
    };
    for (const auto& page : pages) {
        for (const bool landscape : {false, true}) {
            SCOPED_TRACE(std::string(page.name) + (landscape ? " landscape" : " portrait"));
            const std::string before = Saved(sample);
            ReleaseReportObject(sample.window.RenderPages(page.method, landscape));
            EXPECT_EQ(document.GetUndoCount(), steps) << "a print makes no step";
            const std::string after = Saved(sample);
            const auto differ =
                std::mismatch(before.begin(), before.end(), after.begin(), after.end());
            EXPECT_TRUE(after == before) << "a print leaves the file; first byte that differs: "
                                         << (differ.first - before.begin()) << " of "
                                         << before.size() << " / " << after.size();
        }
    }
}

// Power > Graph settings, OK pressed in a field with nothing typed into it:
// no step and the file as it was, for every field the dialog offers. As the
// house opens it (the ranges fitted automatically, flat), then drawn in 3D
// with the ranges the user's and the power range finer than its field shows
// it (1234.567, shown 1234.57).
TEST_F(UndoWalkWindow, PowerGraphSettingsOkInAFieldWithNothingTypedIsNoStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    drawBeforeSave_ = true;
    Tkage& document = *sample.core.GetDocument();
    const auto eachFieldFocused = [&](const char* state) {
        SCOPED_TRACE(state);
        std::vector<std::string> fields;
        Command<TWatt_Graph_frm>(sample, "PowerGraphConfigItem", [&](TWatt_Graph_frm& form) {
            for (const QLineEdit* edit : form.findChildren<QLineEdit*>()) {
                if (edit->isEnabled() && !edit->isHidden()) {
                    fields.push_back(edit->objectName().toStdString());
                }
            }
            form.BtnCancel->click();
        });
        ASSERT_FALSE(fields.empty());
        for (const std::string& field : fields) {
            SCOPED_TRACE(field);
            const std::size_t steps = document.GetUndoCount();
            const std::string before = Saved(sample);
            Command<TWatt_Graph_frm>(sample, "PowerGraphConfigItem", [&](TWatt_Graph_frm& form) {
                auto* edit = form.findChild<QLineEdit*>(QString::fromStdString(field));
                ASSERT_NE(edit, nullptr);
                for (int page = 0; page < form.PageControl->count(); ++page) {
                    if (form.PageControl->widget(page)->isAncestorOf(edit)) {
                        form.PageControl->setCurrentIndex(page);
                    }
                }
                edit->setFocus();
                EXPECT_EQ(form.focusWidget(), edit);
                form.BtnOK->click();
            });
            EXPECT_EQ(document.GetUndoCount(), steps) << "no step";
            const std::string after = Saved(sample);
            const auto differ =
                std::mismatch(before.begin(), before.end(), after.begin(), after.end());
            EXPECT_TRUE(after == before) << "the file as it was; first byte that differs: "
                                         << (differ.first - before.begin()) << " of "
                                         << before.size() << " / " << after.size();
        }
    };
    eachFieldFocused("as the house opens it");
    const std::size_t steps = document.GetUndoCount();
    Command<TWatt_Graph_frm>(sample, "PowerGraphConfigItem", [](TWatt_Graph_frm& form) {
        ASSERT_TRUE(form.CheckBoxAutoRange->isChecked());
        form.ChkIs3D->click();
        form.CheckBoxAutoRange->click();
        // Typed, then the field left for the next.
        QLineEdit* power = form.MaxEdits[kWattGroupPower];
        power->setFocus();
        power->selectAll();
        power->insert(QStringLiteral("1234.567"));
        form.MinEdits[kWattGroupPower]->setFocus();
        EXPECT_EQ(power->text(), QStringLiteral("1234.57"));
        form.BtnOK->click();
    });
    ASSERT_EQ(document.GetUndoCount(), steps + 1);
    const App::TDocumentPlots& plots = sample.core.GetPlots();
    int finer = 0;
    for (const Tgraph_plot* plot :
         {&plots.PowerDayPlot, &plots.PowerMonthPlot, &plots.PowerYearPlot}) {
        for (const Tjiku& axis : plot->axes) {
            finer += axis.max == 1234.567 ? 1 : 0;
        }
    }
    ASSERT_EQ(finer, 1) << "the power range as typed";
    eachFieldFocused("3D, the ranges the user's");
}

// I-V > Graph settings: a range typed finer than the fields' one decimal
// stays as typed through the dialog opened again and OK pressed, with no
// field focused and with each field the dialog offers focused: no step, the
// same file.
TEST_F(UndoWalkWindow, IvGraphSettingsOkWithNothingTypedIsNoStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    runBeforeSave_ = "IVPVCalculationItem";
    Tkage& document = *sample.core.GetDocument();
    TIV& iv = sample.core.GetIV();
    const std::size_t steps = document.GetUndoCount();
    Command<TIV_Graph_frm>(sample, "GraphConfigItem", [](TIV_Graph_frm& form) {
        if (form.ChkAutoRange->isChecked()) {
            form.ChkAutoRange->click();
        }
        QLineEdit* volts = form.RangeEdits[IvGraphOptions::MaxVolt];
        ASSERT_TRUE(volts->isEnabled());
        volts->setFocus();
        volts->selectAll();
        volts->insert(QStringLiteral("612.345"));
        form.RangeEdits[IvGraphOptions::MinVolt]->setFocus();
        form.OKBtn->click();
    });
    ASSERT_EQ(document.GetUndoCount(), steps + 1);
    ASSERT_EQ(iv.VoltMax, 612.345) << "the range as typed";
    std::vector<std::string> fields{""};
    Command<TIV_Graph_frm>(sample, "GraphConfigItem", [&](TIV_Graph_frm& form) {
        EXPECT_EQ(form.RangeEdits[IvGraphOptions::MaxVolt]->text(), QStringLiteral("612.3"));
        for (const QLineEdit* edit : form.RangeEdits) {
            if (edit->isEnabled()) {
                fields.push_back(edit->objectName().toStdString());
            }
        }
        form.CancelBtn->click();
    });
    ASSERT_GT(fields.size(), 1u);
    for (const std::string& field : fields) {
        SCOPED_TRACE(field);
        const std::size_t before = document.GetUndoCount();
        const std::string saved = Saved(sample);
        Command<TIV_Graph_frm>(sample, "GraphConfigItem", [&](TIV_Graph_frm& form) {
            if (!field.empty()) {
                auto* edit = form.findChild<QLineEdit*>(QString::fromStdString(field));
                ASSERT_NE(edit, nullptr);
                edit->setFocus();
                EXPECT_EQ(form.focusWidget(), edit);
            }
            form.OKBtn->click();
        });
        EXPECT_EQ(document.GetUndoCount(), before) << "no step";
        EXPECT_EQ(iv.VoltMax, 612.345);
        const std::string after = Saved(sample);
        const auto differ = std::mismatch(saved.begin(), saved.end(), after.begin(), after.end());
        EXPECT_TRUE(after == saved) << "the file as it was; first byte that differs: "
                                    << (differ.first - saved.begin()) << " of " << saved.size()
                                    << " / " << after.size();
    }
}

// Power > Report settings and Economy > Report settings: each cell of the
// items' grid made current (the channel and operation cells open their
// choice lists) and OK, nothing chosen: no step, the same file. On the house
// the power grid has empty rows and two items of the same name, the economy
// grid items of other digits than a newly chosen channel's.
TEST_F(UndoWalkWindow, ReportSettingsEveryCellCurrentThenOkIsNoStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Tkage& document = *sample.core.GetDocument();
    const auto probe = [&](auto* tag, const char* item) {
        using Form = std::remove_pointer_t<decltype(tag)>;
        const int rows = [&] {
            int n = 0;
            Command<Form>(sample, item, [&](Form& form) {
                n = form.SGrid->rowCount();
                form.Cancel_Btn->click();
            });
            return n;
        }();
        ASSERT_GT(rows, 1);
        for (int r = 1; r < rows; ++r) {
            for (int c = 0; c < 6; ++c) {
                SCOPED_TRACE(std::string(item) + " " + std::to_string(r) + "," + std::to_string(c));
                const std::size_t steps = document.GetUndoCount();
                const std::string before = Saved(sample);
                Command<Form>(sample, item, [&](Form& form) {
                    if (c < form.SGrid->columnCount()) {
                        form.SGrid->setFocus();
                        form.SGrid->setCurrentCell(r, c);
                    }
                    form.OK_Btn->click();
                });
                EXPECT_EQ(document.GetUndoCount(), steps) << "no step";
                EXPECT_TRUE(Saved(sample) == before) << "the file as it was";
            }
        }
    };
    probe(static_cast<Tfrm_Chohyosettei*>(nullptr), "ReportSettingsItem");
    probe(static_cast<TFrm_EcoChohyosettei*>(nullptr), "Eco_ReportSetingsItem");
    // A choice made in the list is taken: the first item's channel becomes the second's.
    const std::size_t steps = document.GetUndoCount();
    Command<Tfrm_Chohyosettei>(sample, "ReportSettingsItem", [](Tfrm_Chohyosettei& form) {
        form.SGrid->setFocus();
        form.SGrid->setCurrentCell(1, 2);
        auto* box = form.SGrid->findChild<QComboBox*>("ChSelect_CB");
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->currentIndex(), 0);
        box->setCurrentIndex(1);
        form.SGrid->setCurrentCell(2, 1);
        EXPECT_EQ(form.SGrid->item(1, 2)->text(), box->itemText(1));
        form.OK_Btn->click();
    });
    EXPECT_EQ(document.GetUndoCount(), steps + 1);
}

// Printing a fixed template of the report library is no edit: the 3D CAD,
// power and economy templates printed (into the PDF file the print asks
// for, as on a machine without a printer) and previewed, each with the
// pictures and records the library asks of the window, make no step and
// leave the file. The facility record follows the designed capacity and the
// plant changed since: the library is shown the capacity of now, the saved
// record keeps its own.
TEST_F(UndoWalkWindow, PrintingAFixedTemplateIsNoEdit) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    Tkage& document = *sample.core.GetDocument();
    CapacityChangedSinceTheRecordFollowedIt(sample);
    const std::string capacity = document.FacilityInformation->SiteCapacity;
    drawBeforeSave_ = true;
    sample.window.AskOrientation = [](bool& landscape) {
        landscape = false;
        return true;
    };
    const std::string pdf = Work("template.pdf");
    // The print's file question or, where a printer is installed, its print
    // dialog, cancelled; the preview closed.
    const auto answer = [&](QWidget* modal) {
        if (qobject_cast<QFileDialog*>(modal)) {
            std::filesystem::remove(pdf);
            TestDriver::AnswerFileDialog(modal, QString::fromStdString(pdf));
        } else {
            TestDriver::Reject(modal);
        }
    };
    for (const char* item :
         {"CADPrintItem", "CADPrintPreviewItem", "PowerPrintItem", "PowerPrintPreviewItem",
          "EcoYearlyPrintItem", "EcoYearlyPrintPreviewItem", "EcoRecoveryPrintItem",
          "EcoRecoveryPrintPreviewItem", "EcoChargePrintItem", "EcoChargePrintPreviewItem"}) {
        SCOPED_TRACE(item);
        QAction* action = sample.window.findChild<QAction*>(QString::fromUtf8(item));
        ASSERT_NE(action, nullptr);
        sample.window.UpdateMenuStates();
        ASSERT_TRUE(action->isEnabled());
        const std::size_t steps = document.GetUndoCount();
        const std::string before = Saved(sample);
        {
            TestDriver::TModalAnswers answers;
            answers.AnswerEvery(answer);
            action->trigger();
        }
        EXPECT_EQ(document.GetUndoCount(), steps) << "a print makes no step";
        const std::string after = Saved(sample);
        const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        EXPECT_TRUE(after == before)
            << "a print leaves the file; first byte that differs: "
            << (differ.first - before.begin()) << " of " << before.size() << " / " << after.size();
        EXPECT_EQ(document.FacilityInformation->SiteCapacity, capacity);
    }
}

// Economy > Graph settings, OK pressed in a field with nothing typed into it:
// no step and the file as it was, for every field the dialog offers, with
// each page's chart drawn in 3D (a step before).
TEST_F(UndoWalkWindow, EconomyGraphSettingsOkInAFieldWithNothingTypedIsNoStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    drawBeforeSave_ = true;
    Tkage& document = *sample.core.GetDocument();
    const std::size_t steps = document.GetUndoCount();
    Command<TEco_Graph_frm>(sample, "EcoGraphConfigItem", [](TEco_Graph_frm& form) {
        for (QCheckBox* box : form.Is3DChecks) {
            if (!box->isChecked()) {
                box->click();
            }
        }
        form.BtnOK->click();
    });
    ASSERT_EQ(document.GetUndoCount(), steps + 1);
    std::vector<std::string> fields;
    Command<TEco_Graph_frm>(sample, "EcoGraphConfigItem", [&](TEco_Graph_frm& form) {
        for (const QLineEdit* edit : form.findChildren<QLineEdit*>()) {
            if (edit->isEnabled() && !edit->isHidden()) {
                fields.push_back(edit->objectName().toStdString());
            }
        }
        form.BtnCancel->click();
    });
    ASSERT_FALSE(fields.empty());
    for (const std::string& field : fields) {
        SCOPED_TRACE(field);
        const std::size_t before3d = document.GetUndoCount();
        const std::string before = Saved(sample);
        Command<TEco_Graph_frm>(sample, "EcoGraphConfigItem", [&](TEco_Graph_frm& form) {
            auto* edit = form.findChild<QLineEdit*>(QString::fromStdString(field));
            ASSERT_NE(edit, nullptr);
            for (int page = 0; page < form.PageControl->count(); ++page) {
                if (form.PageControl->widget(page)->isAncestorOf(edit)) {
                    form.PageControl->setCurrentIndex(page);
                }
            }
            edit->setFocus();
            EXPECT_EQ(form.focusWidget(), edit);
            form.BtnOK->click();
        });
        EXPECT_EQ(document.GetUndoCount(), before3d) << "no step";
        const std::string after = Saved(sample);
        const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        EXPECT_TRUE(after == before)
            << "the file as it was; first byte that differs: " << (differ.first - before.begin())
            << " of " << before.size() << " / " << after.size();
    }
}

// OK with nothing changed makes no step and leaves the file, in the Japanese
// edition the fixture sets.
TEST_F(UndoWalkWindow, OkWithNothingChangedIsNoStep) {
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    ASSERT_TRUE(Platform::IsJapaneseEdition());
    OkWithNothingChanged(sample);
}

// The same in the edition of the sample's site, the USA (the Japanese one
// above, as the fixture sets it): the editions differ in what some of the
// dialogs offer (the control rate of the power graph, the yield settings'
// standards).
TEST_F(UndoWalkWindow, OkWithNothingChangedIsNoStepInTheUsaEdition) {
    Platform::SetActiveLocale("USA");
    TSampleWindow sample("house");
    ASSERT_TRUE(sample.core.IsDocumentOpen());
    ASSERT_FALSE(Platform::IsJapaneseEdition());
    OkWithNothingChanged(sample);
}

} // namespace

} // namespace app_ui_undowalkwindowrules_test_file
