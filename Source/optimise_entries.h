// Optimiser entries: one per node form with operands. Each takes the owning pointer of a node
// of its form, returns the replacement (the node itself when no rule applies) and leaves the
// argument empty.
#pragma once

#include "expr_root.h"

// optimise_double.cpp: DOUBLE forms
Expr_Ptr optimise_de(Expr_Ptr ptr0);
Expr_Ptr optimise_dze(Expr_Ptr ptr0);
Expr_Ptr optimise_dzze(Expr_Ptr ptr0);
Expr_Ptr optimise_dne(Expr_Ptr ptr0);
Expr_Ptr optimise_dnne(Expr_Ptr ptr0);
Expr_Ptr optimise_dv(Expr_Ptr ptr0);
Expr_Ptr optimise_dzv(Expr_Ptr ptr0);
Expr_Ptr optimise_dlr(Expr_Ptr ptr0);
Expr_Ptr optimise_drv(Expr_Ptr ptr0);
Expr_Ptr optimise_dxv(Expr_Ptr ptr0);
List_Ptr optimise_del(List_Ptr ptr0);
List_Ptr optimise_dnel(List_Ptr ptr0);
List_Ptr optimise_dzel(List_Ptr ptr0);
List_Ptr optimise_dsl(List_Ptr ptr0);
List_Ptr optimise_csl(List_Ptr ptr0);
List_Ptr optimise_dl(List_Ptr ptr0);
List_Ptr optimise_dnl(List_Ptr ptr0);
List_Ptr optimise_dnnl(List_Ptr ptr0);
List_Ptr optimise_dvrl(List_Ptr ptr0);
Real_Ptr optimise_dr(Real_Ptr ptr0);
String_Ptr optimise_dx(String_Ptr ptr0);
String_Ptr optimise_dxe(String_Ptr ptr0);
String_Ptr optimise_dlx(String_Ptr ptr0);
String_Ptr optimise_dex(String_Ptr ptr0);

// optimise_mixed.cpp: EXPR, LIST, MIXED and NUMBER forms
Expr_Ptr optimise_nse(Expr_Ptr ptr0);
Expr_Ptr optimise_nle(Expr_Ptr ptr0);
Expr_Ptr optimise_ele(Expr_Ptr ptr0);
Expr_Ptr optimise_emv(Expr_Ptr ptr0);
Expr_Ptr optimise_emnv(Expr_Ptr ptr0);
Expr_Ptr optimise_lmv(Expr_Ptr ptr0);
Expr_Ptr optimise_lmnv(Expr_Ptr ptr0);
Expr_Ptr optimise_lmzv(Expr_Ptr ptr0);
Expr_Ptr optimise_lmzzv(Expr_Ptr ptr0);
Expr_Ptr optimise_mev(Expr_Ptr ptr0);
Expr_Ptr optimise_nmev(Expr_Ptr ptr0);
Expr_Ptr optimise_meev(Expr_Ptr ptr0);
Expr_Ptr optimise_erv(Expr_Ptr ptr0);
Expr_Ptr optimise_evr(Expr_Ptr ptr0);
List_Ptr optimise_ndsl(List_Ptr ptr0);
List_Ptr optimise_lel(List_Ptr ptr0);
List_Ptr optimise_ll(List_Ptr ptr0);
List_Ptr optimise_nll(List_Ptr ptr0);
List_Ptr optimise_ell(List_Ptr ptr0);
List_Ptr optimise_ezl(List_Ptr ptr0);
List_Ptr optimise_enl(List_Ptr ptr0);
List_Ptr optimise_eznl(List_Ptr ptr0);
List_Ptr optimise_nnsl(List_Ptr ptr0);
List_Ptr optimise_nnllr(List_Ptr ptr0);
List_Ptr optimise_ennl(List_Ptr ptr0);
List_Ptr optimise_eml(List_Ptr ptr0);
List_Ptr optimise_lml(List_Ptr ptr0);
List_Ptr optimise_lell(List_Ptr ptr0);
List_Ptr optimise_mnl(List_Ptr ptr0);
List_Ptr optimise_mnnl(List_Ptr ptr0);
List_Ptr optimise_mzl(List_Ptr ptr0);
List_Ptr optimise_mzzl(List_Ptr ptr0);
List_Ptr optimise_emzl(List_Ptr ptr0);
List_Ptr optimise_emnl(List_Ptr ptr0);
List_Ptr optimise_edml(List_Ptr ptr0);
List_Ptr optimise_ldml(List_Ptr ptr0);
List_Ptr optimise_etml(List_Ptr ptr0);
List_Ptr optimise_ltml(List_Ptr ptr0);
List_Ptr optimise_mll(List_Ptr ptr0);
List_Ptr optimise_evl(List_Ptr ptr0);
List_Ptr optimise_mvl(List_Ptr ptr0);
Real_Ptr optimise_elr(Real_Ptr ptr0);
Real_Ptr optimise_eerr(Real_Ptr ptr0);
Real_Ptr optimise_ermr(Real_Ptr ptr0);
Real_Ptr optimise_edr(Real_Ptr ptr0);
Real_Ptr optimise_erer(Real_Ptr ptr0);
Real_Ptr optimise_lrr(Real_Ptr ptr0);
Real_Ptr optimise_lr(Real_Ptr ptr0);
Real_Ptr optimise_llr(Real_Ptr ptr0);
Real_Ptr optimise_ller(Real_Ptr ptr0);
String_Ptr optimise_ex(String_Ptr ptr0);
String_Ptr optimise_esx(String_Ptr ptr0);
String_Ptr optimise_lx(String_Ptr ptr0);
String_Ptr optimise_nlx(String_Ptr ptr0);
String_Ptr optimise_lsx(String_Ptr ptr0);
String_Ptr optimise_eesx(String_Ptr ptr0);
String_Ptr optimise_evx(String_Ptr ptr0);

// optimise_value.cpp: NUMBER_SINGLE_LIST and REAL_VALUE forms
Expr_Ptr optimise_rv(Expr_Ptr ptr0);
Expr_Ptr optimise_ree(Expr_Ptr ptr0);
List_Ptr optimise_nsl(List_Ptr ptr0);
List_Ptr optimise_rel(List_Ptr ptr0);
List_Ptr optimise_nxl(List_Ptr ptr0);
Real_Ptr optimise_nvr(Real_Ptr ptr0);
Real_Ptr optimise_rer(Real_Ptr ptr0);
Real_Ptr optimise_reer(Real_Ptr ptr0);
Real_Ptr optimise_remr(Real_Ptr ptr0);
Real_Ptr optimise_rter(Real_Ptr ptr0);
String_Ptr optimise_rxx(String_Ptr ptr0);
String_Ptr optimise_rx(String_Ptr ptr0);
String_Ptr optimise_nvx(String_Ptr ptr0);

// optimise_single.cpp: SINGLE_EXPRESSION and SINGLE_LIST forms
Expr_Ptr optimise_se(Expr_Ptr ptr0);
List_Ptr optimise_sel(List_Ptr ptr0);
List_Ptr optimise_sl(List_Ptr ptr0);
List_Ptr optimise_scl(List_Ptr ptr0);
String_Ptr optimise_sex(String_Ptr ptr0);
String_Ptr optimise_slex(String_Ptr ptr0);
String_Ptr optimise_seex(String_Ptr ptr0);

// optimise_number.cpp: forms with a number operand
Expr_Ptr optimise_sne(Expr_Ptr ptr0);
Expr_Ptr optimise_snv(Expr_Ptr ptr0);
Expr_Ptr optimise_snnv(Expr_Ptr ptr0);
List_Ptr optimise_snl(List_Ptr ptr0);
List_Ptr optimise_srl(List_Ptr ptr0);
Real_Ptr optimise_sr(Real_Ptr ptr0);
Real_Ptr optimise_snr(Real_Ptr ptr0);
String_Ptr optimise_snx(String_Ptr ptr0);

// optimise_single_value.cpp: the SINGLE_VALUE form
Expr_Ptr optimise_sv(Expr_Ptr ptr0);

// optimise_save.cpp: save-scope and string-value forms
Expr_Ptr optimise_sve(Expr_Ptr ptr0);
Expr_Ptr optimise_svv(Expr_Ptr ptr0);
Expr_Ptr optimise_sxv(Expr_Ptr ptr0);
List_Ptr optimise_svl(List_Ptr ptr0);
String_Ptr optimise_sx(String_Ptr ptr0);

// optimise_small.cpp: assignment, conditional and small forms
Expr_Ptr optimise_sze(Expr_Ptr ptr0);
Expr_Ptr optimise_szze(Expr_Ptr ptr0);
Expr_Ptr optimise_szne(Expr_Ptr ptr0);
Expr_Ptr optimise_te(Expr_Ptr ptr0);
Expr_Ptr optimise_tze(Expr_Ptr ptr0);
Expr_Ptr optimise_tne(Expr_Ptr ptr0);
Expr_Ptr optimise_tzne(Expr_Ptr ptr0);
Expr_Ptr optimise_szv(Expr_Ptr ptr0);
Expr_Ptr optimise_szzv(Expr_Ptr ptr0);
Expr_Ptr optimise_vlmv(Expr_Ptr ptr0);
Expr_Ptr optimise_zxv(Expr_Ptr ptr0);
Expr_Ptr optimise_zzxv(Expr_Ptr ptr0);
Expr_Ptr optimise_xev(Expr_Ptr ptr0);
Expr_Ptr optimise_xeev(Expr_Ptr ptr0);
Expr_Ptr optimise_zae(Expr_Ptr ptr0);
List_Ptr optimise_szl(List_Ptr ptr0);
List_Ptr optimise_szzl(List_Ptr ptr0);
List_Ptr optimise_tl(List_Ptr ptr0);
List_Ptr optimise_tnnl(List_Ptr ptr0);
List_Ptr optimise_xsl(List_Ptr ptr0);
List_Ptr optimise_zal(List_Ptr ptr0);
Real_Ptr optimise_szr(Real_Ptr ptr0);
Real_Ptr optimise_tr(Real_Ptr ptr0);
Real_Ptr optimise_vr(Real_Ptr ptr0);
Real_Ptr optimise_xr(Real_Ptr ptr0);
Real_Ptr optimise_xrr(Real_Ptr ptr0);
Real_Ptr optimise_vrr(Real_Ptr ptr0);
Real_Ptr optimise_ver(Real_Ptr ptr0);
Real_Ptr optimise_vmr(Real_Ptr ptr0);
Real_Ptr optimise_zar(Real_Ptr ptr0);
String_Ptr optimise_szx(String_Ptr ptr0);
String_Ptr optimise_tx(String_Ptr ptr0);
String_Ptr optimise_vxx(String_Ptr ptr0);
String_Ptr optimise_zas(String_Ptr ptr0);
