#ifndef FOLIOSET_H
#define FOLIOSET_H
/*
 * The interface of the report library Folioset, shared by the host program and
 * the library: the record that carries every block of bytes between the two,
 * its status words, the printer-setting record, the callbacks the host
 * registers and the fifteen exports. Plain C, so that either side may be built
 * by any compiler of the platform.
 *
 * A callback receives back, as its context argument, the word registered with
 * it. The Get callbacks fill the record behind their first argument and return
 * that pointer, a value the library ignores.
 */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
class QWidget;
class QIcon;
extern "C" {
#else
typedef struct QWidget QWidget;
typedef struct QIcon QIcon;
#endif

#if defined(__GNUC__)
#define FOLIOSET_EXPORT __attribute__((visibility("default")))
#else
#define FOLIOSET_EXPORT
#endif

/* One block of bytes crossing the boundary. Data and Owner are pointer-sized:
 * 24 bytes on 64 bits, in this order. The library never looks into Owner and
 * hands it back unchanged. */
typedef struct ReportObject {
    void* Data;     /* first byte of the payload; null when there is none */
    int32_t Size;   /* payload length in bytes */
    int32_t Status; /* a ReportObjectStatus value */
    void* Owner;    /* the host object that holds the payload */
} ReportObject;

/* 0: the payload is present. Otherwise one bit for each part of a request the
 * host cannot serve, in the order of the fields of a reference record. */
enum ReportObjectStatus {
    StatusOk = 0,
    StatusKind = 1,
    StatusItem = 2,
    StatusSubItem = 4,
    StatusDay = 8,
    StatusInverter = 16,
    StatusBackground = 32,
    StatusLocusPending = 64
};

/* The host's printer setting. The library reads Orientation alone. */
typedef struct PrinterSetting {
    int32_t PaperNumber;
    uint8_t Orientation; /* 0 portrait, 1 landscape */
    uint8_t Reserved[3];
    int32_t BinNumber;
} PrinterSetting;

typedef ReportObject* (*HostGetCreateImageFunc)(ReportObject* out, void* context, int32_t width,
                                                int32_t height, int32_t kind, int32_t item,
                                                int32_t subItem, int32_t day, int32_t inverter,
                                                int32_t background, int32_t locusRequest);
typedef ReportObject* (*HostGetSimulationInformationFunc)(ReportObject* out, void* context);
typedef ReportObject* (*HostGetTrackImageInformationFunc)(ReportObject* out, void* context,
                                                          int32_t item);
typedef ReportObject* (*HostGetViewPointInformationFunc)(ReportObject* out, void* context,
                                                         int32_t item);
typedef ReportObject* (*HostGetFacilityInformationFunc)(ReportObject* out, void* context);
typedef void (*HostReleaseReportObjectFunc)(void* context, ReportObject record);
typedef int32_t (*HostPassFoliosetFileFunc)(void* context, ReportObject record);
typedef PrinterSetting* (*HostGetPrinterSettingFunc)(PrinterSetting* out, void* context);
/* The spare registration: nothing in the library calls it. */
typedef void (*HostSpareFunc)(void);

/* Registration: each stores the callback and its context word, replacing the
 * earlier registration. */
FOLIOSET_EXPORT void _RegisterGetCreateImage(HostGetCreateImageFunc callback, void* context);
FOLIOSET_EXPORT void _RegisterGetSimulationInformation(HostGetSimulationInformationFunc callback,
                                                       void* context);
FOLIOSET_EXPORT void _RegisterGetTrackImageInformation(HostGetTrackImageInformationFunc callback,
                                                       void* context);
FOLIOSET_EXPORT void _RegisterGetViewPointInformation(HostGetViewPointInformationFunc callback,
                                                      void* context);
FOLIOSET_EXPORT void _RegisterGetFacilityInformation(HostGetFacilityInformationFunc callback,
                                                     void* context);
FOLIOSET_EXPORT void _RegisterReleaseReportObject(HostReleaseReportObjectFunc callback,
                                                  void* context);
FOLIOSET_EXPORT void _RegisterPassFoliosetFile(HostPassFoliosetFileFunc callback, void* context);
FOLIOSET_EXPORT void _RegisterGetPrinterSetting(HostGetPrinterSettingFunc callback, void* context);
/* The host's main window, which owns the library's windows, and the icon they
 * show; a null icon leaves the icon as it was. The window's text property
 * FOLIOSET_OUTPUT_FOLDER_PROPERTY, when the host sets it, is the folder where
 * the library's PDF and report-file save dialogs start (else the user's
 * documents folder). */
#define FOLIOSET_OUTPUT_FOLDER_PROPERTY "foliosetOutputFolder"
FOLIOSET_EXPORT void _RegisterHostInfo(QWidget* window, const QIcon* icon);
FOLIOSET_EXPORT void _RegisterGetIVKessenPageImage(HostSpareFunc function, void* context);

/* The invocations. Of the record the library reads Data and Size alone; the
 * record stays the host's. */
FOLIOSET_EXPORT void _InvokeFoliosetStart(ReportObject report);
FOLIOSET_EXPORT void _InvokeTemplatePreview(ReportObject report);
FOLIOSET_EXPORT void _InvokeTemplatePrint(ReportObject report);
FOLIOSET_EXPORT void _InvokeDynamicPreview(ReportObject pages);
FOLIOSET_EXPORT void _InvokeDynamicPrint(ReportObject pages);

#ifdef __cplusplus
} /* extern "C" */

static_assert(sizeof(void*) != 8 || sizeof(ReportObject) == 24, "ReportObject is 24 bytes on 64 bits");
static_assert(offsetof(ReportObject, Data) == 0 && offsetof(ReportObject, Size) == sizeof(void*) &&
                  offsetof(ReportObject, Status) == sizeof(void*) + 4 &&
                  offsetof(ReportObject, Owner) == sizeof(void*) + 8,
              "ReportObject fields in order");
static_assert(sizeof(PrinterSetting) == 12 && offsetof(PrinterSetting, Orientation) == 4 &&
                  offsetof(PrinterSetting, BinNumber) == 8,
              "PrinterSetting is 12 bytes");
#else
_Static_assert(sizeof(void*) != 8 || sizeof(ReportObject) == 24, "ReportObject is 24 bytes on 64 bits");
_Static_assert(sizeof(PrinterSetting) == 12, "PrinterSetting is 12 bytes");
#endif

#endif /* FOLIOSET_H */
